#include "game/shared/MainMenuScript.h"

#include "engine/core/Statics.h"

static const bool resetMainMenuScript = eng::Statics::OnReset([] {
  MainMenuScript::OnStoryLevelSelection = false;
  MainMenuScript::OnLevelSelection = false;
});
