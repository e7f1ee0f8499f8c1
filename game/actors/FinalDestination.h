#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A marker on the player's route: the next marker stays hidden until the player reaches
// this one, which then goes.
class FinalDestination : public eng::Component {
  ENG_COMPONENT(FinalDestination)

 public:
  eng::Ref<eng::GameObject> NextPath;

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void Visit(eng::FieldVisitor& v) override;
};
