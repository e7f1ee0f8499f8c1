#pragma once
#include "engine/core/Component.h"

// An enemy's death as the rest of the game hears of it: a progress event for the campaign
// and survival objectives, a kill for arcade spawning. The scenes' stand-in enemies carry
// only this until the enemy kits arrive; tests and the autopilot kill through it.
class KillRouting : public eng::Component {
  ENG_COMPONENT(KillRouting)

 public:
  bool dead = false;

  void Die();
  // Kills the first living enemy (tagged "Enemy") of the loaded scenes; false if none.
  static bool KillOne();
  // Routes one kill without an enemy object.
  static void RouteKill();
};
