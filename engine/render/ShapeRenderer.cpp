/*
 * Passes the renderer's fields to a visitor by name, listing the shape names in the enum's order.
 */
#include "engine/render/ShapeRenderer.h"

namespace eng {

ENG_DEFINE_COMPONENT(ShapeRenderer, eng::Component) {}

void ShapeRenderer::Visit(FieldVisitor& v) {
  v.Field("shape", shape, {"Box", "Sphere", "Capsule", "Cylinder", "Plane"});
  v.Field("color", color);
  v.Field("center", center);
  v.Field("size", size);
}

}  // namespace eng
