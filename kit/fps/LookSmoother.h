#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlayerInput;

// Turns the look intent into yaw on the player's body and pitch on the camera, smoothed
// over a few frames, scaled by the sensitivity, with pitch limits.
class LookSmoother : public eng::Component {
  ENG_COMPONENT(LookSmoother)

 public:
  float sensitivity = 1;  // 1 = the default speed; the settings slider scales it
  float degreesPerUnit = 3;  // degrees of turn for one unit of look intent at sensitivity 1
  float smoothing = 0.05f;  // seconds
  float minPitch = -80, maxPitch = 80;
  bool dzAiming = false;  // dead-zone aiming: the weapon moves before the view does
  float yaw = 0, pitch = 0;  // degrees, now
  eng::Ref<eng::GameObject> body;  // turned by yaw; the camera itself takes pitch
  eng::Ref<PlayerInput> input;

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Turns the view to this yaw and pitch at once (spawn, restart, a scripted look).
  void SetLook(float yawDegrees, float pitchDegrees);
  float targetYaw() const { return targetYaw_; }
  float targetPitch() const { return targetPitch_; }

 private:
  void Apply();

  bool inert_ = false, applied_ = false;
  float targetYaw_ = 0, targetPitch_ = 0, appliedYaw_ = 0, appliedPitch_ = 0;
};
