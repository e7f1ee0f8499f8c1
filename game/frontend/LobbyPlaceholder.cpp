/*
 * Starts a play mode straight from a button. The campaign and arcade buttons derive a level from
 * saved progress and survival uses a fixed one; each passes it to Go, which gets the scene name
 * from PlayModes::Enter. The tutorial skips Go and loads its own scene.
 */
#include "game/frontend/LobbyPlaceholder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"

ENG_DEFINE_COMPONENT(LobbyPlaceholder, eng::Component) {
  c.Method("PlayCampaign", &LobbyPlaceholder::PlayCampaign);
  c.Method("PlaySurvival", &LobbyPlaceholder::PlaySurvival);
  c.Method("PlayArcade", &LobbyPlaceholder::PlayArcade);
  c.Method("PlayTutorial", &LobbyPlaceholder::PlayTutorial);
}

// An empty scene name still gets its log line, but nothing is loaded.
static void Go(PlayMode mode, int level) {
  std::string scene = PlayModes::Enter(mode, level);
  eng::Log::Line(eng::LogLevel::Info, "lobby: ", PlayModes::Name(mode), " level ", level, " in '", scene, "'");
  if (!scene.empty()) eng::SceneManager::LoadSceneAsync(scene);
}

void LobbyPlaceholder::PlayCampaign() {
  // The campaign list offers its levels; the highest unlocked one is preselected.
  Go(PlayMode::Campaign,
     std::clamp(SavedState::Get(savekeys::ObjectiveHandler), 0, LevelCatalogue::kCampaignLevels - 1));
}

void LobbyPlaceholder::PlaySurvival() { Go(PlayMode::Survival, LevelCatalogue::kSurvivalLevel); }

void LobbyPlaceholder::PlayArcade() {
  // The map is limited first because it indexes MapLevel; the level read through that key is then
  // held between that map's own first and last levels.
  int map = std::clamp(SavedState::Get(savekeys::UnlockedMission), 0, LevelCatalogue::kArcadeMaps - 1);
  const savekeys::IntKey& key = savekeys::MapLevel[static_cast<size_t>(map)];
  int best = std::clamp(SavedState::Get(key), LevelCatalogue::FirstLevelOfMap(map), LevelCatalogue::LastLevelOfMap(map));
  Go(PlayMode::Arcade, best);
}

void LobbyPlaceholder::PlayTutorial() {
  eng::Log::Line(eng::LogLevel::Info, "lobby: the tutorial in '", LevelCatalogue::kTutorialScene, "'");
  eng::SceneManager::LoadSceneAsync(LevelCatalogue::kTutorialScene);
}
