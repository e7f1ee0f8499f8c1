/*
 * Registers the level index and levels per map with StartValues.
 */
#include "game/shared/LevelManegs.h"

#include "game/shared/StartValues.h"

static const bool resetLevelManegs = StartValues::Keep(LevelManegs::Levelindex, LevelManegs::TotalLevels);
