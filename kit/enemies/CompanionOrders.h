#pragma once
#include "engine/core/Math.h"

class EnemyAI;
class NpcRegistry;

// The player's orders to friendly characters through the use button: a friend that answers
// to use follows, or stays when it was following, at a press; a press aimed at open ground
// sends every living follower there. A melee weapon may stab a living enemy from behind.
class CompanionOrders {
 public:
  // A friendly character that answers to the use button and is switched on.
  static bool Answers(const EnemyAI& ai);
  // Follow, or stay; true when it now follows.
  static bool Toggle(EnemyAI& ai);
  // Every living follower walks to `point`; returns how many were sent.
  static int SendFollowers(const NpcRegistry& registry, const eng::Vector3& point);
  static bool CanBackstab(const EnemyAI* ai, bool meleeWeapon);
};
