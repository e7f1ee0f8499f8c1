#include "game/shared/PlayModes.h"

#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"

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

std::string PlayModes::CampaignScene(int L) {
  switch (L) {
    case 0: case 3: case 12: return kMission4;
    case 5: case 9: case 10: case 13: return kMission3;
    case 2: case 6: case 14: return kMission5;
    case 1: case 4: case 7: case 8: case 11: return kMission6;
    default: return {};
  }
}

std::string PlayModes::ArcadeScene(int map) {
  switch (map) {
    case 0: return "square rounder env";
    case 1: case 3: case 4: return "GameScene Old";
    case 2: return "3 envirment new lightning";
    case 5: return kMission3;
    default: return kMission5;
  }
}

std::string PlayModes::Enter(PlayMode mode, int level) {
  switch (mode) {
    case PlayMode::Campaign:
      LevelSelectionScript::StoryMode = true;
      LevelSelectionScript::SurvivalMode = false;
      LevelManegs::Levelindex = level;
      return CampaignScene(level);
    case PlayMode::Survival:
      LevelSelectionScript::StoryMode = true;
      LevelSelectionScript::SurvivalMode = true;
      LevelManegs::Levelindex = kSurvivalLevel;
      return kMission5;
    case PlayMode::Arcade:
      LevelSelectionScript::StoryMode = false;
      LevelSelectionScript::SurvivalMode = false;
      LevelManegs::Levelindex = level;
      return ArcadeScene(level / LevelManegs::TotalLevels);
  }
  return {};
}
