/*
 * Derives the heading afresh from total game time each Update, so no rounding error builds up.
 */
#include "game/presentation/SkyBoxRotation.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

ENG_DEFINE_COMPONENT(SkyBoxRotation, eng::Component) {}

void SkyBoxRotation::Awake() {
  const eng::Scene* scene = eng::SceneManager::GetActiveScene();
  if (scene && scene->name() == "square rounder env") SetEnabled(false);
}

void SkyBoxRotation::Update() {
  const double turned = std::fmod(eng::Time::time() * double(Speed), 360.0);
  // fmod keeps the sign, so -500 becomes -140 and then 220; a non-finite result falls back to 0.
  rotation_ = std::isfinite(turned) ? static_cast<float>(turned < 0 ? turned + 360 : turned) : 0.0f;
}
