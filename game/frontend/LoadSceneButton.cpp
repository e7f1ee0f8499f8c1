/*
 * Sends a button's click to the scene named in its field, or logs an error and stays.
 */
#include "game/frontend/LoadSceneButton.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

ENG_DEFINE_COMPONENT(LoadSceneButton, eng::Component) { c.Method("Load", &LoadSceneButton::Load); }

void LoadSceneButton::Visit(eng::FieldVisitor& v) { v.Field("scene", scene); }

void LoadSceneButton::Load() {
  // Checked before the time scale is touched, so a refused click changes nothing.
  if (eng::SceneManager::BuildIndexOf(scene) < 0) {
    eng::Log::Line(eng::LogLevel::Error, "menu: no scene '", scene, "' in the build list; staying here");
    return;
  }
  eng::Log::Line(eng::LogLevel::Info, "menu: to '", scene, "'");
  // A menu left while stopped must not leave the next scene stopped.
  eng::Time::SetTimeScale(1);
  eng::SceneManager::LoadScene(scene);
}
