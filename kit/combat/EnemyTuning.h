#pragma once
#include <functional>
#include <optional>

#include "kit/combat/DeathReport.h"

// How strong an enemy is made when it is created. The game installs the rule (it depends
// on the play mode and the level); the kits ask it once, as each enemy wakes, so enemies
// spawned later get it too. With no rule installed the scene's own numbers stand.
class EnemyTuning {
 public:
  struct Strength {
    std::optional<float> hitPoints;   // squad enemies: both their initial and current value
    float bulletBonus = 0;            // squad bullets: added just before they hurt the player
    float shotDamageGrowth = 0;       // soldiers: added to the shot damage before every shot
    bool randomDoubleDamage = false;  // soldiers: a shot deals between its damage and twice it
  };
  using Rule = std::function<Strength(EnemyKind kind)>;

  static void SetRule(Rule rule);
  // The rule's answer, or nothing when no rule is installed.
  static std::optional<Strength> For(EnemyKind kind);
};
