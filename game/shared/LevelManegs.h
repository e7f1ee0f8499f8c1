#pragma once
#include "game/shared/LevelCatalogue.h"

// The level being played: in arcade mode the absolute level index (level within the map + 24 x map).
// Static for the whole run; as at process start in every fresh application run. The
// screen that owns this class completes it with its own behaviour.
class LevelManegs {
 public:
  static inline int Levelindex = 0;
  static inline int TotalLevels = LevelCatalogue::kLevelsPerMap;
};
