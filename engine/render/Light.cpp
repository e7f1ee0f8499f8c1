/*
 * Hands a visitor the light's two colours and its intensity, by name.
 */
#include "engine/render/Light.h"

namespace eng {

ENG_DEFINE_COMPONENT(Light, eng::Component) {}

void Light::Visit(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("ambientColor", ambientColor);
}

}  // namespace eng
