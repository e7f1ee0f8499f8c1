#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class BoxCollider;
}

// Anything entering this trigger switches on another trigger (the climb over an edge).
class EdgeClimbTriggerActivate : public eng::Component {
  ENG_COMPONENT(EdgeClimbTriggerActivate)

 public:
  eng::Ref<eng::BoxCollider> triggerToActivate;

  void OnTriggerEnter(eng::GameObject& other) override;
  void Visit(eng::FieldVisitor& v) override;
};
