/*
 * Registers both mode flags with StartValues during static initialisation.
 */
#include "game/shared/LevelSelectionScript.h"

#include "game/shared/StartValues.h"

static const bool resetLevelSelectionScript =
    StartValues::Keep(LevelSelectionScript::StoryMode, LevelSelectionScript::SurvivalMode);
