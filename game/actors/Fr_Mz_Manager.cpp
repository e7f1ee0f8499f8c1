/*
 * Restarts both tweens by name on its own object, so neither resumes midway.
 */
#include "game/actors/Fr_Mz_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Fr_Mz_Manager, Component) {}

void Fr_Mz_Manager::OnEnable() {
  Tween::Restart(gameObject(), "rotate");
  Tween::Restart(gameObject(), "shake");
}
