#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Spins at `speed` degrees a second about `dir`. The first frame points `target` at its
// own object whatever the scene gave it, so it always spins itself.
class Rotator : public eng::Component {
  ENG_COMPONENT(Rotator)

 public:
  eng::Ref<eng::GameObject> target;
  eng::Vector3 dir{0, 1, 0};
  float speed = 100;

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;
};
