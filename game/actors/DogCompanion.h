#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class AudioSource;
class CapsuleCollider;
class NavMeshAgent;
}  // namespace eng

// What the two dogs share: the dog follows the player over the navigation mesh, idles beside
// the player facing where the player faces, and can be sent after the nearest enemy of the
// level's roster. The attacker (AggrasiveDogPet) bites; the tracker (DogPet) only runs to
// the enemy. Both sit on the same dog object and the level set-up enables one.
class DogCompanion : public eng::Component {
  ENG_COMPONENT(DogCompanion)

 public:
  static constexpr int kDogHere = 5;  // "DogBtnValuetwo" while the dog is with the player

  eng::Ref<eng::GameObject> Target;       // the player or an enemy
  eng::Ref<eng::GameObject> EnemyTarget;  // the last enemy choice
  eng::Ref<eng::GameObject> tps_player, fps_player;
  eng::Ref<eng::GameObject> FollowEnemy;  // the send-dog button
  bool dead = false;
  float navstopdistance = 2;
  float punchRate = 2;  // seconds between bites
  float max_followdistance = 25;
  eng::Ref<eng::CapsuleCollider> enemycol;  // the bite collider, with its damage trigger
  std::string barksound, runningsound, attacksound;
  bool isEnemyMood = false;
  bool changed = false;
  bool snifmood = false;

  // Taken on the first frame and kept up to date.
  eng::Ref<eng::GameObject> PlayerTarget;
  float distance = 0;
  bool canPunch = false;
  float rate = 0;
  float YPrevAngle = 0;
  float m_Yaw = 0;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  virtual void FollowTarget() = 0;
  virtual void MoveToPlayer() = 0;
  virtual void TpsPlayer() = 0;
  virtual void FpsPlayer() = 0;
  virtual void ChangeAnimation() = 0;
  virtual void re_offcollider() = 0;
  // Chooses EnemyTarget: the nearest enemy of the roster still in the level, the earlier on
  // equal distances; the player target when none is left.
  void EnemyDescision();
  void changeAnimation();
  void re_oncollider();

  eng::NavMeshAgent* agent() const { return agent_; }
  float heading() const;

 protected:
  // The target is null or on its way out.
  bool TargetGone() const;
  // Within the follow distance: the agent heads for the target, faster while far.
  void Steer(bool walkNearAnyTarget);
  // Done for the frame when the dog is dead: the agent stops and goes off.
  bool Halted();
  // Within this of the target the dog has arrived: the agent's stopping distance, and a
  // little, as the agent halts right at that distance give or take rounding.
  float arrivalDistance() const;
  void TurnTowardsTarget();
  // Faces where the player faces, keeping pitch and roll.
  void FacePlayerDirection();
  // At the target: standing still, with an idle variation now and then.
  void Arrived();
  // The heading's change since the last frame, in (-180, 180].
  void TrackYaw();
  void BiteCycle();
  // Each enemy EnemyDescision measured, with its distance (the tracker logs them).
  virtual void Measured(const eng::GameObject& /*enemy*/, float /*metres*/) {}
  void Bite();
  void SetSpeedParameter(float v);
  void SetAgentSpeed(float v);
  void SetSniffing(bool on);
  void ButtonInteractable(bool on);
  // The end of a bite: its collider off, and a bark.
  void BiteOverBark(bool loop);
  void StopLooping();
  void ClearAudio();
  std::string TargetName() const;

  eng::Animator* animator_ = nullptr;
  eng::NavMeshAgent* agent_ = nullptr;
  eng::AudioSource* audio_ = nullptr;
  int speedId_ = -1, idlesId_ = -1, snifId_ = -1, attackId_ = -1, canPunchId_ = -1, yawId_ = -1;

 private:
  eng::Ref<eng::GameObject> steeredTo_;
  eng::Vector3 steeredAt_{0, 0, 0};
};
