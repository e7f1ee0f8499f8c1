/*
 * Opens a scene for a button, named either by the component's own field or by the binding; both
 * ways pass through LoadScene and its checks.
 */
#include "game/frontend/SceneLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

ENG_DEFINE_COMPONENT(SceneLink, eng::Component) {
  c.Method("Load", &SceneLink::Load);
  c.Method("LoadScene", &SceneLink::LoadScene);
}

void SceneLink::Visit(eng::FieldVisitor& v) { v.Field("scene", scene); }

void SceneLink::Load() { LoadScene(scene); }

void SceneLink::LoadScene(std::string name) {
  // Tested apart from the build list so that the warning can name the object whose link was left
  // blank.
  if (name.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "SceneLink on '", gameObject().name(), "' names no scene; staying here");
    return;
  }
  // A name the build list lacks is said and nothing happens, so the menu stays usable.
  if (eng::SceneManager::BuildIndexOf(name) < 0) {
    eng::Log::Line(eng::LogLevel::Warning, "there is no scene '", name, "' to open; staying here");
    return;
  }
  eng::Log::Line(eng::LogLevel::Info, "screen: '", name, "'");
  eng::SceneManager::LoadScene(name);
}
