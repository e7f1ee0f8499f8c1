#pragma once
#include "engine/core/Component.h"

// Turns the sky about the vertical at `Speed` degrees a second of game time, except in
// "square rounder env", where it switches itself off as it is created. Our sky is a
// gradient from the horizon up, the same at every heading, so the turn has nothing to show
// yet: `Rotation` is the heading a sky with features (a sky box) would take from here.
class SkyBoxRotation : public eng::Component {
  ENG_COMPONENT(SkyBoxRotation)

 public:
  float Speed = 0;

  void Awake() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override { v.Field("Speed", Speed); }

  // Degrees, 0..360.
  float Rotation() const { return rotation_; }

 private:
  float rotation_ = 0;
};
