/*
 * Schedules the lobby load by method name, so the registered string and the one in Invoke must
 * match.
 */
#include "game/frontend/Splash.h"

#include "engine/scene/SceneManager.h"
#include "game/shared/LevelCatalogue.h"

ENG_DEFINE_COMPONENT(Splash, eng::Component) { c.Method("LoadMainMenu", &Splash::LoadMainMenu); }

void Splash::Start() { Invoke("LoadMainMenu", 2); }

void Splash::LoadMainMenu() { eng::SceneManager::LoadScene(LevelCatalogue::kLobbyScene); }
