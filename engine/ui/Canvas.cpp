/*
 * Works out how many screen pixels one canvas unit takes and sizes the root rect from it.
 * scaleFactor returns the constant or compares the screen with the reference resolution, and
 * RootPlacement divides the screen by the result. Both values serve as divisors, so the setters
 * refuse what is not positive and finite, and Awake puts loaded fields to the same tests.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"

namespace eng {

ENG_DEFINE_COMPONENT(Canvas, eng::Component) {}

// The sum is finite only if both parts are, so one check covers the pair.
static bool ValidResolution(const Vector2& r) { return r.x > 0 && r.y > 0 && std::isfinite(r.x + r.y); }

void Canvas::SetReferenceResolution(const Vector2& r) {
  if (!ValidResolution(r)) {
    Log::Line(LogLevel::Warning, "canvas '", gameObject().name(), "': reference resolution ", r.x, "x",
              r.y, " refused; keeping ", referenceResolution_.x, "x", referenceResolution_.y);
    return;
  }
  referenceResolution_ = r;
}

// An infinite value also becomes 0.5 here; it is not clamped to an end.
void Canvas::SetMatchWidthOrHeight(float m) { match_ = math::Clamp01(std::isfinite(m) ? m : 0.5f); }

void Canvas::SetScaleFactor(float f) {
  // Written as !(f > 0) because NaN fails every comparison and so is refused too.
  if (!(f > 0) || !std::isfinite(f)) {
    Log::Line(LogLevel::Warning, "canvas '", gameObject().name(), "': scale factor ", f,
              " refused; keeping ", constantScale_);
    return;
  }
  constantScale_ = f;
}

float Canvas::scaleFactor() const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  Vector2 screen = UI::screenSize();
  // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1.
  float logWidth = std::log2(screen.x / referenceResolution_.x);
  // With a 1920x1080 reference, a 3840x540 screen gives 1 and -1, which at match 0.5 blend to 0,
  // and exp2 turns that into 1.
  float logHeight = std::log2(screen.y / referenceResolution_.y);
  return std::exp2(math::Lerp(logWidth, logHeight, match_));
}

RectTransform::Placement Canvas::RootPlacement() const {
  float f = scaleFactor();
  RectTransform::Placement p;
  p.scale = {f, f};
  p.local = {{0, 0}, UI::screenSize() / f};
  p.canvas = this;
  return p;
}

void Canvas::Awake() {
  // Scene files fill fields directly; bad values are caught once here.
  if (!ValidResolution(referenceResolution_)) {
    Log::Line(LogLevel::Warning, "canvas '", gameObject().name(), "': reference resolution ",
              referenceResolution_.x, "x", referenceResolution_.y, " is not usable; using 1920x1080");
    referenceResolution_ = {1920, 1080};
  }
  if (!(constantScale_ > 0) || !std::isfinite(constantScale_)) {
    Log::Line(LogLevel::Warning, "canvas '", gameObject().name(), "': scale factor ", constantScale_,
              " is not usable; using 1");
    constantScale_ = 1;
  }
  // The setter clamps a loaded value in place.
  SetMatchWidthOrHeight(match_);
}

void Canvas::Visit(FieldVisitor& v) {
  v.Field("uiScaleMode", scaleMode_, {"ConstantPixelSize", "ScaleWithScreenSize"});
  v.Field("referenceResolution", referenceResolution_);
  v.Field("matchWidthOrHeight", match_);
  v.Field("scaleFactor", constantScale_);
  v.Field("sortingOrder", sortingOrder_);
}

}  // namespace eng
