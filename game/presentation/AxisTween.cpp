/*
 * Starts one endless ping-pong tween from the scene's fields. Start checks the fields, asks the
 * subclass through turns() whether to move angles or place, and hands the rest to the tween
 * engine, so no Update is needed.
 */
#include "game/presentation/AxisTween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/presentation/EaseField.h"
#include "game/presentation/LocalPlace.h"

ENG_DEFINE_COMPONENT(AxisTween, eng::Component) {}

namespace {
// A ping-pong of no length would turn back every frame.
constexpr float kShortestTime = 0.05f;

// Returns an index into a Vector3, or -1 for any other text, including an empty one.
int AxisIndex(const std::string& axis) {
  if (axis == "x" || axis == "X") return 0;
  if (axis == "y" || axis == "Y") return 1;
  if (axis == "z" || axis == "Z") return 2;
  return -1;
}
}  // namespace

void AxisTween::Visit(eng::FieldVisitor& v) {
  v.Field("axis", axis);
  v.Field("value", value);
  v.Field("time", time);
  v.Field("delay", delay);
  EaseField::Visit(v, "easeType", easeType);
}

void AxisTween::Start() {
  const int i = AxisIndex(axis);
  if (i < 0 || !std::isfinite(value)) {
    eng::Log::Line(eng::LogLevel::Warning, classInfo().name, " on '", gameObject().name(), "': axis '", axis,
                   "' to ", value, " is not an axis and a number; it stays still");
    return;
  }
  // The negated comparison also catches NaN, which `time < kShortestTime` would let through.
  if (!(time >= kShortestTime)) {
    eng::Log::Line(eng::LogLevel::Warning, classInfo().name, " on '", gameObject().name(), "': time ", time,
                   " refused; using ", kShortestTime);
    time = kShortestTime;
  }
  eng::TweenHandle h;
  if (turns() == Turns::Angles) {
    // Starting from the current angles keeps the other two axes as they are.
    eng::Vector3 to = transform().localEulerAngles();
    to[i] = value;
    h = eng::Tween::Rotate(gameObject(), to, time);
  } else {
    eng::Vector3 to = LocalPlace::Get(gameObject());
    to[i] = value;
    h = LocalPlace::MoveTo(gameObject(), to, time);
  }
  // A negative or non-finite delay counts as none.
  h.SetDelay(std::isfinite(delay) && delay > 0 ? delay : 0).SetEase(easeType).SetLoop(eng::LoopType::PingPong);
}
