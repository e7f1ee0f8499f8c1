#pragma once

namespace eng {

// How a tween's progress bends over time. Every curve starts exactly at 0 and ends exactly
// at 1; Back and Spring overshoot on the way.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InExpo, OutExpo, InOutExpo,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Spring,
};

inline constexpr Ease kAllEases[] = {
    Ease::Linear,   Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,
    Ease::InSine,   Ease::OutSine,   Ease::InOutSine,  Ease::InBack,      Ease::OutBack,
    Ease::InOutBack, Ease::InBounce, Ease::OutBounce,  Ease::InOutBounce, Ease::Spring,
};

// The eased progress for linear progress t in 0..1.
float ApplyEase(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace eng
