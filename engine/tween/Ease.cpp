#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

// The curves are written out here rather than taken from a library: each is a line of
// arithmetic, the results are the same on every platform we ship to, and the spring we
// want is in no packaged set.
namespace {
constexpr float kPi = math::kPi;
constexpr float kBack = 1.70158f;            // about a 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // Four falling arcs, each lower than the last, the first one reaching 1 at t = 1/2.75.
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float Cube(float x) { return x * x * x; }
}  // namespace

float ApplyEase(Ease ease, float t) {
  // Pinning the ends keeps rounding from leaving a tween a hair off its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return Cube(t);
    case Ease::OutCubic: return 1 - Cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * Cube(t) : 1 - 4 * Cube(1 - t);
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : 1 - std::exp2(10 - 20 * t) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InBack: return (kBack + 1) * Cube(t) - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Cube(t - 1) + kBack * (t - 1) * (t - 1);
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Spring:
      // Two swings past the target, damped so the first overshoot is about a fifth; the
      // (1 - t) factor lands it exactly on 1.
      return 1 - std::cos(4 * kPi * t) * std::exp(-5 * t) * (1 - t);
  }
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    case Ease::Spring: return "Spring";
  }
  return "?";
}

}  // namespace eng
