/*
 * Turns a control's choice into a Destination, then carries it out: the countdown runs to its end
 * before the load starts, and the Destination's fields pick the kind of load.
 */
#include "game/mission/MissionExit.h"

#include "engine/scene/SceneManager.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/SavedState.h"

using namespace eng;

MissionExit::Destination MissionExit::Restart(int activeBuildIndex) { return {activeBuildIndex, {}, false, false}; }

// The name takes precedence in CountdownThenLoad, so the 0 is not used as an index.
MissionExit::Destination MissionExit::Home() { return {0, LevelCatalogue::kLobbyScene, false, false}; }

MissionExit::Destination MissionExit::Next(bool arcade, int& levelIndex) {
  if (!arcade) return {LevelCatalogue::kLobbyBuildIndex, {}, true, true};
  // Advanced before the lookup: from 4, the caller's index becomes 5 and the scene is the one for
  // 5.
  levelIndex = SavedState::SaturatingAdd(levelIndex, 1);
  return {LevelCatalogue::NextBuildIndex(levelIndex), {}, true, false};
}

Routine MissionExit::CountdownThenLoad(LoadingCountdown::Layers layers, std::function<void()> offerInterstitial,
                                       Destination to) {
  co_await LoadingCountdown::Run(std::move(layers), std::move(offerInterstitial));
  if (to.inBackground) {
    auto op = SceneManager::LoadSceneAsync(to.buildIndex);
    while (!op->isDone) co_await NextFrame();
  } else if (!to.sceneName.empty()) {
    SceneManager::LoadScene(to.sceneName);
  } else {
    SceneManager::LoadScene(to.buildIndex);
  }
}
