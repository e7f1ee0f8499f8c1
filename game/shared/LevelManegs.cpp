#include "game/shared/LevelManegs.h"

#include "engine/core/Statics.h"

static const bool resetLevelManegs = eng::Statics::OnReset([] {
  LevelManegs::Levelindex = 0;
  LevelManegs::TotalLevels = 24;
});
