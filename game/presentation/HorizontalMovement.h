#pragma once
#include "game/presentation/AxisTween.h"

// Slides one axis of its place back and forth (an interface element by its anchored
// position), from the first frame on.
class HorizontalMovement : public AxisTween {
  ENG_COMPONENT(HorizontalMovement)

 protected:
  Turns turns() const override { return Turns::Place; }
};
