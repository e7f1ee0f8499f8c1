/*
 * Keeps the fill amount between 0 and 1, whether code sets it or a scene loads it, by having Awake
 * pass the loaded value through the setter.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(Image, eng::Graphic) {
  c.Method("SetSprite", &Image::SetSprite);
  c.Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
  // Caught before the clamp, so NaN is logged and counts as full.
  if (std::isnan(amount)) {
    Log::Line(LogLevel::Warning, "image '", gameObject().name(), "': fill amount is not a number; using 1");
    amount = 1;
  }
  fillAmount_ = math::Clamp01(amount);
}

void Image::Awake() { SetFillAmount(fillAmount_); }

void Image::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("sprite", sprite_);
  v.Field("imageType", type_, {"Simple", "Sliced", "Tiled", "Filled"});
  v.Field("fillAmount", fillAmount_);
}

}  // namespace eng
