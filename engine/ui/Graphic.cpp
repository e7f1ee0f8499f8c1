/*
 * Guards and stores the tint's alpha: a value that is not finite becomes 1, but finite ones are
 * not clamped.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

namespace eng {

ENG_DEFINE_COMPONENT(Graphic, eng::Component) {
  c.Method("SetAlpha", &Graphic::SetAlpha);
  c.Method("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

void Graphic::SetAlpha(float a) { color_.a = std::isfinite(a) ? a : 1.0f; }

void Graphic::Visit(FieldVisitor& v) {
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
}

}  // namespace eng
