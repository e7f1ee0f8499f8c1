#pragma once
#include "engine/core/Math.h"

// How far a walk with two axes goes in one frame, at `speed` metres a second.
class PlayerMovement {
 public:
  float speed = 5;

  explicit PlayerMovement(float metresPerSecond = 5) : speed(metresPerSecond) {}
  // Sideways by `horizontal`, forward by `vertical` (-1..1), over `seconds`.
  eng::Vector3 Step(float horizontal, float vertical, float seconds) const;
};
