#include "game/actors/EnemyStrength.h"

#include <algorithm>

#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"

namespace {
// Every program with the game in it scales its enemies from the start.
[[maybe_unused]] const bool installed = (EnemyStrength::Install(), true);
}  // namespace

float EnemyStrength::SquadHitPoints(PlayMode mode, int levelIndex) {
  const int n = std::max(0, levelIndex);
  if (mode != PlayMode::Arcade) return 50.0f + 9.0f * static_cast<float>(n);
  // Arcade levels climb more slowly on later maps: the index is shared out over them.
  const int map = LevelCatalogue::MapOfLevel(n);
  return 50.0f + 9.0f * static_cast<float>(n / (map + 1));
}

float EnemyStrength::SquadBulletBonus(PlayMode mode, int quota) {
  if (mode != PlayMode::Arcade) return 0.3f;
  return 0.3f * static_cast<float>(quota - 1);
}

float EnemyStrength::SoldierShotGrowth(PlayMode mode, int quota) {
  if (mode != PlayMode::Arcade) return 0;
  return 0.03f * static_cast<float>(quota - 1);
}

EnemyTuning::Strength EnemyStrength::For(EnemyKind kind, PlayMode mode, int levelIndex) {
  const int quota = LevelCatalogue::ArcadeQuota(levelIndex);  // as GameControllerMap::Get_totalEnemies
  EnemyTuning::Strength s;
  if (kind == EnemyKind::Squad) {
    s.hitPoints = SquadHitPoints(mode, levelIndex);
    s.bulletBonus = SquadBulletBonus(mode, quota);
  } else {
    s.shotDamageGrowth = SoldierShotGrowth(mode, quota);
    s.randomDoubleDamage = mode == PlayMode::Arcade;
  }
  return s;
}

EnemyTuning::Strength EnemyStrength::Current(EnemyKind kind) {
  return For(kind, PlayModes::Current(), LevelManegs::Levelindex);
}

void EnemyStrength::Install() { EnemyTuning::SetRule(&EnemyStrength::Current); }
