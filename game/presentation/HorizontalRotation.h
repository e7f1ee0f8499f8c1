#pragma once
#include "game/presentation/AxisTween.h"

// Swings one of its local angles to `value` and back, from the first frame on.
class HorizontalRotation : public AxisTween {
  ENG_COMPONENT(HorizontalRotation)

 protected:
  Turns turns() const override { return Turns::Angles; }
};
