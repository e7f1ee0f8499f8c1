/*
 * Registers both panel flags with StartValues during static initialisation.
 */
#include "game/shared/MainMenuScript.h"

#include "game/shared/StartValues.h"

static const bool resetMainMenuScript =
    StartValues::Keep(MainMenuScript::OnStoryLevelSelection, MainMenuScript::OnLevelSelection);
