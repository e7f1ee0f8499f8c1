/*
 * Translates between a play mode and the two static flags that hold it. Enter writes the flags and
 * the level index, and Current works the mode out from the flags at each call, so no copy can go
 * stale.
 */
#include "game/shared/PlayModes.h"

#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"

PlayMode PlayModes::Current() {
  // StoryMode is tested first, so SurvivalMode has no effect while it is clear.
  if (!LevelSelectionScript::StoryMode) return PlayMode::Arcade;
  return LevelSelectionScript::SurvivalMode ? PlayMode::Survival : PlayMode::Campaign;
}

// Matching is case-sensitive, and `out` keeps its value when the function returns false.
bool PlayModes::Parse(std::string_view text, PlayMode& out) {
  if (text == "campaign") out = PlayMode::Campaign;
  else if (text == "survival") out = PlayMode::Survival;
  else if (text == "arcade") out = PlayMode::Arcade;
  else return false;
  return true;
}

const char* PlayModes::Name(PlayMode mode) {
  switch (mode) {
    case PlayMode::Campaign: return "campaign";
    case PlayMode::Survival: return "survival";
    case PlayMode::Arcade: return "arcade";
  }
  return "?";
}

std::string PlayModes::Enter(PlayMode mode, int level) {
  // Both flags are written before the level is checked, so an empty result still leaves the mode
  // changed. Campaign stores its index even then; arcade keeps the old one.
  LevelSelectionScript::StoryMode = mode != PlayMode::Arcade;
  LevelSelectionScript::SurvivalMode = mode == PlayMode::Survival;
  switch (mode) {
    case PlayMode::Campaign:
      LevelManegs::Levelindex = level;
      return std::string(LevelCatalogue::CampaignScene(level));
    case PlayMode::Survival:
      LevelManegs::Levelindex = LevelCatalogue::kSurvivalLevel;
      return std::string(LevelCatalogue::SurvivalScene());
    case PlayMode::Arcade:
      // Past the last map there is no arcade level, as past the fifteenth there is no campaign one.
      if (level < 0 || level >= LevelCatalogue::ArcadeLevel(LevelCatalogue::kArcadeMaps, 0)) return {};
      LevelManegs::Levelindex = level;
      return std::string(LevelCatalogue::ArcadeScene(LevelCatalogue::MapOfLevel(level)));
  }
  return {};
}
