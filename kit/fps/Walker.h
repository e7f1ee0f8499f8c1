#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DamageReceiver;
class PlayerInput;
namespace eng {
class CapsuleCollider;
class CharacterMover;
}

// Moves the player's body from the intent record: walk, sprint, crouch, prone, jump, with a
// speed multiplier (bullet time), on the engine's character mover. Falls hurt the
// DamageReceiver on the same object.
class Walker : public eng::Component {
  ENG_COMPONENT(Walker)

 public:
  // Tuning (scene data).
  float walkSpeed = 4.5f, sprintSpeed = 7.5f, crouchSpeed = 2.2f, proneSpeed = 1.0f;
  float jumpSpeed = 6.0f, standHeight = 1.8f, crouchHeight = 1.2f, proneHeight = 0.6f;
  float fallDamageHeight = 6.0f, fallDamagePerMetre = 10.0f;
  float eyeBelowTop = 0.15f;       // the eye sits this far under the top of the capsule
  float heightChangeSpeed = 4.0f;  // metres per second the eye follows a crouch or stand

  // Read by the player and the weapons.
  bool moving = false, proneMove = false, hideWeapon = false, holdingBreath = false, drowning = false;
  bool canRun = true, sprintActive = false, cancelSprint = false, holdingObject = false;
  bool crouched = false, prone = false, grounded = true;
  float inputX = 0, inputY = 0;
  float moveSpeedMult = 1;
  float sprintStopTime = 0;
  float playerHeightMod = 0;  // how far the eye sits above or below the standing height

  eng::Ref<PlayerInput> input;  // found on this object when the scene leaves it empty

  void Awake() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Forgets the movement intent and stops (death, restart).
  void ZeroInput();
  // Eye height above the foot, for the camera.
  float eyeHeight() const;
  // The capsule's height now (standing, crouched or prone, whatever the room allows).
  float currentHeight() const { return height_; }
  // How far the last landing fell, metres (0 until a fall ends).
  float lastFall() const { return lastFall_; }

 private:
  bool Resolve();
  bool RoomAbove(const eng::CharacterMover& mover, float from, float to) const;
  void SetHeight(eng::CharacterMover& mover, float height);
  void UpdateSprint(bool wants);

  eng::Ref<eng::CharacterMover> mover_;
  eng::Ref<eng::CapsuleCollider> body_;
  eng::Ref<DamageReceiver> receiver_;
  bool resolved_ = false, inert_ = false, wasGrounded_ = true, sprintBlocked_ = false;
  float height_ = 1.8f, eye_ = 1.65f, fallTop_ = 0, lastFall_ = 0;
};
