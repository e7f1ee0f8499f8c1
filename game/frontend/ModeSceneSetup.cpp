/*
 * Enters arcade play on map 0 as the scene wakes, with the level taken from SavedState or, for
 * versus, the map's first level.
 */
#include "game/frontend/ModeSceneSetup.h"

#include "engine/core/Log.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"

ENG_DEFINE_COMPONENT(ModeSceneSetup, eng::Component) {}

void ModeSceneSetup::Visit(eng::FieldVisitor& v) { v.Field("mode", mode); }

int ModeSceneSetup::LevelFor(int selected) {
  const int first = LevelCatalogue::FirstLevelOfMap(0), last = LevelCatalogue::LastLevelOfMap(0);
  // The menu counts from 1 and the catalogue from 0: with levels 0 to 23, choice 24 gives 23,
  // while 25 gives 24 and falls back to the first.
  const int level = selected - 1;
  // Tested before the range, so a fresh save starts without a warning.
  if (selected == 0) return first;  // nothing chosen yet: the first level
  if (level < first || level > last) {
    eng::Log::Line(eng::LogLevel::Warning, "level mode: level ", selected, " is not one of 1 to ", last - first + 1,
                   "; playing level 1");
    return first;
  }
  return level;
}

void ModeSceneSetup::Awake() {
  if (mode == "versus") {
    PlayModes::Enter(PlayMode::Arcade, LevelCatalogue::FirstLevelOfMap(0));
    eng::Log::Line(eng::LogLevel::Info, "versus: ", SavedState::Get(savekeys::enemiesSpawn), " enemy groups");
    return;
  }
  // Only warns; control goes on to level play below.
  if (mode != "level")
    eng::Log::Line(eng::LogLevel::Warning, "ModeSceneSetup: unknown mode '", mode.substr(0, 40), "'; playing a level");
  const int level = LevelFor(SavedState::Get(savekeys::Selected_level));
  PlayModes::Enter(PlayMode::Arcade, level);
  eng::Log::Line(eng::LogLevel::Info, "level mode: level ", level + 1);
}
