#pragma once
#include "engine/core/Component.h"

// Turns a weapon shown in a shop about its vertical axis: 30 degrees a second at speed 1.
class GunRotator : public eng::Component {
  ENG_COMPONENT(GunRotator)

 public:
  float speed = 1;

  void Visit(eng::FieldVisitor& v) override;
  void Update() override;

  static constexpr float kDegreesPerSecond = 30;
};
