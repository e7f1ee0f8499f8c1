#pragma once
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"

namespace testing_support {

// Keeps the play mode and level index a game test sets from leaking into later tests.
struct ModeGuard {
  bool story = LevelSelectionScript::StoryMode, survival = LevelSelectionScript::SurvivalMode;
  int level = LevelManegs::Levelindex;
  ~ModeGuard() {
    LevelSelectionScript::StoryMode = story;
    LevelSelectionScript::SurvivalMode = survival;
    LevelManegs::Levelindex = level;
  }
};

}  // namespace testing_support
