#pragma once
#include "game/presentation/AxisTween.h"

// Slides one axis of its place back and forth, like HorizontalMovement: the two differ
// only in the axis their scenes give them.
class VerticalMovement : public AxisTween {
  ENG_COMPONENT(VerticalMovement)

 protected:
  Turns turns() const override { return Turns::Place; }
};
