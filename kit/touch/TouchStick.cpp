/*
 * Converts one finger's position into two axis values on TouchInput. OnPointerDown claims the
 * finger in pointer_, OnPointerDrag works out the offset, and Set sends it. Lifting that finger or
 * disabling the stick frees pointer_ and sends zero.
 */
#include "kit/touch/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "kit/touch/TouchInput.h"

ENG_DEFINE_COMPONENT(TouchStick, eng::Selectable) {}

void TouchStick::Visit(eng::FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("xAxis", xAxis);
  v.Field("yAxis", yAxis);
}

void TouchStick::Start() {
  if (xAxis.empty() || yAxis.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "touch stick '", gameObject().name(),
                   "' is missing an axis name; it does nothing");
    return;
  }
  x_ = eng::Input::AxisId(xAxis);
  y_ = eng::Input::AxisId(yAxis);
}

void TouchStick::Set(eng::Vector2 value) {
  if (!x_ || !y_) return;
  // An axis is sent when it differs from the last value sent, so a finger at rest queues no
  // events.
  if (value.x != value_.x) TouchInput::SetAxis(x_, value.x);
  if (value.y != value_.y) TouchInput::SetAxis(y_, value.y);
  value_ = value;
}

void TouchStick::OnPointerDown(int pointer, const eng::Vector2& screenPoint) {
  if (pointer_ >= 0) return;
  pointer_ = pointer;
  // The press itself counts as a drag, so the stick deflects at once. pointer_ has to be set
  // first, or the drag would be ignored.
  OnPointerDrag(pointer, screenPoint);
}

void TouchStick::OnPointerDrag(int pointer, const eng::Vector2& screenPoint) {
  if (pointer != pointer_) return;
  // Measured on the screen against the screen's own size of the stick, so the canvas's
  // scale cancels out.
  const eng::Rect r = eng::UI::ScreenRect(gameObject());
  const float radius = std::min(r.width(), r.height()) * 0.5f;
  if (!(radius > 0)) return;
  eng::Vector2 v = (screenPoint - r.center()) / radius;
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
  // Cut to length 1 with the direction kept: at radius 50, a finger 60 right and 80 up gives (1.2,
  // 1.6), then (0.6, 0.8).
  if (float length = glm::length(v); length > 1) v /= length;
  Set(v);
}

void TouchStick::OnPointerUp(int pointer, const eng::Vector2&, bool) {
  if (pointer != pointer_) return;
  pointer_ = -1;
  Set(eng::Vector2(0));
}

void TouchStick::OnDisable() {
  pointer_ = -1;
  Set(eng::Vector2(0));
}
