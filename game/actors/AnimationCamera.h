#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

// The intro camera of the levels that open on a camera shot. It starts the level's shot,
// watches it, and when it is far enough through hands the level to the first-person
// player: the rig comes on, the mission moves on, and the camera switches itself off.
// Level 0 has no shot and hands over on its first frame; levels without a row never hand
// over.
class AnimationCamera : public eng::Component {
  ENG_COMPONENT(AnimationCamera)

 public:
  // How far through the shot (layer 0's current state, not blending) each level hands
  // over; below 0: at once. Levels not listed never hand over.
  struct HandOver {
    int level;
    float after;
  };
  static constexpr HandOver kHandOvers[] = {{0, -1}, {1, 0.7f}, {2, 1.0f}, {8, 1.0f}, {9, 1.0f}};
  static constexpr float kLevel2StepDelay = 8;

  eng::Ref<eng::Animator> AnimAnimator;
  eng::Ref<eng::GameObject> timeLine;  // switched on when level 0 hands over

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Fires the level's shot on the animator.
  void MadeLevelChanges();
  // Delayed-call target: the mission moves on one step.
  void DelayLoad();

  bool handedOver() const { return handedOver_; }

 private:
  bool ShotDone(float after);
  void Hand(int level);
  int level_ = 0;
  const HandOver* row_ = nullptr;
  bool handedOver_ = false;
  bool saidNoShot_ = false;
};
