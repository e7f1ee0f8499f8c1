#pragma once
#include "engine/core/Component.h"

// Turns about the world's vertical at 100 degrees a second, from the world angles it had
// on its first frame; `angle` is where it has got to.
class Rotate : public eng::Component {
  ENG_COMPONENT(Rotate)

 public:
  eng::Vector3 angle{0, 0, 0};

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override { v.Field("angle", angle); }
};
