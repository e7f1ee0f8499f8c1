/*
 * Keeps a slider's value inside its range and tells listeners when it changes. Setters, clicks and
 * range changes funnel through Set, which corrects the value with Clamped and does nothing when
 * the result is the same. Awake corrects what Visit loaded straight into the fields, without
 * notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"

namespace eng {

ENG_DEFINE_COMPONENT(Slider, eng::Selectable) {
  c.Method("SetValue", &Slider::SetValue);
  c.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

float Slider::Clamped(float v) const {
  // Tested first because NaN passes through std::clamp, and as it never equals itself Set would
  // then notify every time.
  if (std::isnan(v)) {
    Log::Line(LogLevel::Warning, "slider '", gameObject().name(), "': value is not a number; using ", min_);
    v = min_;
  }
  // The bounds are ordered here since min_ may be the larger, and std::clamp needs the low one
  // first.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float next = Clamped(v);
  if (next == value_) return;
  value_ = next;
  if (notify) onValueChanged_.Invoke(gameObject(), "onValueChanged", value_);
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) {
    Log::Line(LogLevel::Warning, "slider '", gameObject().name(), "': range ", min, "..", max,
              " refused; keeping ", min_, "..", max_);
    return;
  }
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. A reversed range works: 10..0 at value 2 gives -8 / -10 =
  // 0.8.
  return max_ == min_ ? 0.0f : math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(math::Lerp(min_, max_, math::Clamp01(t))); }

void Slider::OnPointerClick(const Vector2& screenPoint) {
  Rect r = UI::ScreenRect(gameObject());
  if (r.width() > 0) SetNormalizedValue((screenPoint.x - r.min.x) / r.width());
}

void Slider::Awake() {
  if (!std::isfinite(min_) || !std::isfinite(max_)) {
    Log::Line(LogLevel::Warning, "slider '", gameObject().name(), "': range ", min_, "..", max_,
              " is not usable; using 0..1");
    min_ = 0;
    max_ = 1;
  }
  value_ = Clamped(value_);
}

void Slider::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("minValue", min_);
  v.Field("maxValue", max_);
  v.Field("wholeNumbers", whole_);
  v.Field("value", value_);
  v.Field("onValueChanged", onValueChanged_.persistentCalls());
}

}  // namespace eng
