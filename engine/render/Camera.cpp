/*
 * Hands a camera's settings to a visitor by name and, in Awake, replaces unusable numbers with
 * defaults, which helps only if the fields are filled first; DrawList::Build still applies its own
 * limits when it reads them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(Camera, eng::Component) {}

void Camera::Visit(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
  v.Field("horizonColor", horizonColor);
  v.Field("fogDensity", fogDensity);
  v.Field("depth", depth);
}

void Camera::Awake() {
  auto fix = [&](const char* field, float& value, float fallback, bool ok) {
    if (ok) return;
    Log::Line(LogLevel::Warning, "camera '", gameObject().name(), "': ", field, " ", value, " is out of range; using ",
              fallback);
    value = fallback;
  };
  // NaN fails both comparisons, so it gets the default without a separate test.
  fix("fieldOfView", fieldOfView, kDefaultFieldOfView, fieldOfView >= 1 && fieldOfView <= 179);
  fix("nearClipPlane", nearClipPlane, kDefaultNearClip, nearClipPlane > 0 && std::isfinite(nearClipPlane));
  // Must follow the near plane's repair, since test and fallback both read it: near 800 with far
  // 500 gives max(1000, 1600) = 1600, still beyond near.
  fix("farClipPlane", farClipPlane, std::max(kDefaultFarClip, nearClipPlane * 2),
      farClipPlane > nearClipPlane && std::isfinite(farClipPlane));
  fix("fogDensity", fogDensity, kDefaultFogDensity, fogDensity >= 0 && std::isfinite(fogDensity));
  fix("depth", depth, 0, std::isfinite(depth));
}

}  // namespace eng
