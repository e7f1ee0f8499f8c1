/*
 * Sets the static flag before loading the menu scene, so that the menu finds it already set.
 */
#include "game/frontend/HubReturn.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/shared/MainMenuScript.h"

ENG_DEFINE_COMPONENT(HubReturn, eng::Component) {}

void HubReturn::Start() {
  MainMenuScript::OnLevelSelection = true;
  eng::Log::Info("menu: back from the loadout, to the mode choice");
  eng::SceneManager::LoadScene(kMenuScene);
}
