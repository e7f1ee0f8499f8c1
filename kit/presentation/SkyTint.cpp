/*
 * Copies this place's sky, horizon and fog onto the main camera once, each time the component is
 * enabled.
 */
#include "kit/presentation/SkyTint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

using namespace eng;

ENG_DEFINE_COMPONENT(SkyTint, Component) {}

void SkyTint::Visit(FieldVisitor& v) {
  v.Field("top", top);
  v.Field("horizon", horizon);
  v.Field("fogDensity", fogDensity);
}

void SkyTint::OnEnable() {
  GameObject* main = GameObject::FindWithTag("MainCamera");
  Camera* camera = main ? main->GetComponent<Camera>() : nullptr;
  if (!camera) {
    // The rig may wake after the place; its camera keeps the colours its scene gave it.
    Log::Line(LogLevel::Verbose, "SkyTint on '", gameObject().name(), "': no main camera to tint yet");
    // Nothing here tries again later; the colours wait for the next enabling.
    return;
  }
  camera->backgroundColor = top;
  camera->horizonColor = horizon;
  // A negative, infinite or NaN density becomes 0, so bad scene data does not reach the camera.
  camera->fogDensity = std::isfinite(fogDensity) ? std::max(fogDensity, 0.0f) : 0.0f;
}
