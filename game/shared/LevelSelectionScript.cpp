#include "game/shared/LevelSelectionScript.h"

#include "engine/core/Statics.h"

static const bool resetLevelSelectionScript = eng::Statics::OnReset([] {
  LevelSelectionScript::StoryMode = false;
  LevelSelectionScript::SurvivalMode = false;
});
