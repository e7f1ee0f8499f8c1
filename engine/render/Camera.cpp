#include "engine/render/Camera.h"

namespace eng {

ENG_DEFINE_COMPONENT(Camera, eng::Component) {}

void Camera::Visit(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
  v.Field("horizonColor", horizonColor);
  v.Field("fogDensity", fogDensity);
}

}  // namespace eng
