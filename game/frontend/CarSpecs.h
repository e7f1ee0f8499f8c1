#pragma once
#include "engine/core/Fields.h"

// One vehicle's three ratings, 0..100; a bar's target position is the rating / 100.
struct CarSpecs {
  int accel = 0;
  int handling = 0;
  int grip = 0;

  void Visit(eng::FieldVisitor& v) {
    v.Field("accel", accel);
    v.Field("handling", handling);
    v.Field("grip", grip);
  }
};
