#pragma once
#include "engine/core/Component.h"

// Turns a weapon shown in a shop about its vertical axis: 30 degrees a second at speed 1.
// It counts real time: the in-level weapon choice holds the game (time scale 0) while it shows.
class GunRotator : public eng::Component {
  ENG_COMPONENT(GunRotator)

 public:
  float speed = 1;

  void Visit(eng::FieldVisitor& v) override;
  void Update() override;

  static constexpr float kDegreesPerSecond = 30;
};
