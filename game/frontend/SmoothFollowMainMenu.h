#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The menu backdrop's camera: it follows one of its targets from behind and above, its yaw
// and height easing toward the target's, and moves on to the next target every
// `targetSwitchTime` seconds. A target that is gone leaves the camera where it is.
class SmoothFollowMainMenu : public eng::Component {
  ENG_COMPONENT(SmoothFollowMainMenu)

 public:
  std::vector<eng::Ref<eng::GameObject>> target;
  float distance = 20;
  float height = 12;
  float heightDamping = 2;
  float rotationDamping = 3;
  float targetSwitchTime = 5;
  eng::Ref<eng::GameObject> extraTarget;
  // Kept for the scene files that set them; nothing reads them.
  float localHeight = 0, lerpSpeed = 8, minFactor = 10, Speed = 5;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;
  void switchTarget();
  int currentTarget() const { return targetIndex; }

  // Degrees from `from` toward `to` by the share t, the short way round.
  static float LerpAngle(float from, float to, float t);

 private:
  int targetIndex = 0;
  float switchTime = 0;
};
