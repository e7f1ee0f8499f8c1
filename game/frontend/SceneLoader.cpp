/*
 * Starts a load only for a scene with a build index, and does it asynchronously, so the menu keeps
 * running while the next screen is prepared.
 */
#include "game/frontend/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

using namespace eng;

ENG_DEFINE_COMPONENT(SceneLoader, Component) { c.Method("Load", &SceneLoader::Load); }

void SceneLoader::Load(std::string scene) {
  if (SceneManager::BuildIndexOf(scene) < 0) {
    Log::Line(LogLevel::Warning, "menu: there is no scene '", scene, "' to open; staying in the menu");
    return;
  }
  Log::Line(LogLevel::Info, "menu: opening '", scene, "'");
  SceneManager::LoadSceneAsync(scene);
}
