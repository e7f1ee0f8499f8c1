/*
 * Start picks a random noise coordinate and finds the light; Update samples the noise there
 * against game time and maps it onto the intensity range.
 */
#include "game/presentation/Lightflicker.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "kit/presentation/PerlinNoise.h"

ENG_DEFINE_COMPONENT(Lightflicker, eng::Component) {}

void Lightflicker::Visit(eng::FieldVisitor& v) {
  v.Field("minFlickerIntensity", minFlickerIntensity);
  v.Field("maxFlickerIntensity", maxFlickerIntensity);
  v.Field("randomintensity", randomintensity);
  v.Field("mylight", mylight);
}

void Lightflicker::Start() {
  // This replaces whatever value the scene gave.
  randomintensity = eng::Application::Current().random().Range(0.0f, 6.0f);
  if (!mylight) mylight = gameObject().GetComponent<eng::Light>();
  if (!mylight)
    eng::Log::Line(eng::LogLevel::Warning, "Lightflicker on '", gameObject().name(), "' has no light to flicker");
}

void Lightflicker::Update() {
  eng::Light* light = mylight.get();
  if (!light) return;
  // Noise can stray slightly outside 0..1, so the clamp keeps the bounds; with 0.5 and 2.5, n =
  // 0.25 gives 1.0.
  const float n = std::clamp(PerlinNoise::At(randomintensity, static_cast<float>(eng::Time::time())), 0.0f, 1.0f);
  light->intensity = minFlickerIntensity + n * (maxFlickerIntensity - minFlickerIntensity);
}
