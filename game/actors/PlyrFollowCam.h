#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Keeps level with its target sideways: late in every frame its x is the target's, its own
// height and depth stay.
class PlyrFollowCam : public eng::Component {
  ENG_COMPONENT(PlyrFollowCam)

 public:
  eng::Ref<eng::GameObject> target;

  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;
};
