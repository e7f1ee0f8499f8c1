#pragma once
#include "game/shared/PlayModes.h"
#include "kit/combat/EnemyTuning.h"

// How strong the enemies of a level are: squad hit points and bullets, and the soldiers'
// growing shots in arcade levels. Installed as the kits' tuning rule when the game starts,
// so every enemy gets it as it wakes, those spawned later included.
class EnemyStrength {
 public:
  // For a level index in a mode; the arcade quota follows from the index.
  static EnemyTuning::Strength For(EnemyKind kind, PlayMode mode, int levelIndex);
  // For the level being played.
  static EnemyTuning::Strength Current(EnemyKind kind);
  static void Install();

  static float SquadHitPoints(PlayMode mode, int levelIndex);
  static float SquadBulletBonus(PlayMode mode, int quota);
  static float SoldierShotGrowth(PlayMode mode, int quota);
};
