#pragma once
#include <string>

#include "engine/core/Handle.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

// The aim-sensitivity slider of the pause panel: the stored multiplier "slidervalue" (0.8
// when absent) is the slider's value × 0.2, the multiplier the look track-pad applies to
// its swipes; the label shows it as a percentage of 4 (the multiplier × 25).
class AimSensitivity {
 public:
  eng::Ref<eng::Slider> slider;
  eng::Ref<eng::Text> label;
  float multiplier = 0;  // as stored
  float shown = 0;       // as the label shows it

  // At level start: the slider to the stored value, quietly, and the label from it.
  void Attach();
  // The slider moved: its value is stored.
  void Moved();

  // The runtime's default text for a float: up to seven significant digits, no trailing zeros.
  static std::string NumberText(float value);
};
