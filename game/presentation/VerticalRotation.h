#pragma once
#include "game/presentation/AxisTween.h"

// Despite its name, a slide like VerticalMovement rather than a swing: that slide is what
// the scenes that carry it show.
class VerticalRotation : public AxisTween {
  ENG_COMPONENT(VerticalRotation)

 protected:
  Turns turns() const override { return Turns::Place; }
};
