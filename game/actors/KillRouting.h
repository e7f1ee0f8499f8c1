#pragma once
#include "engine/core/Component.h"
#include "game/shared/PlayModes.h"
#include "kit/combat/DeathReport.h"

// An enemy's death as the rest of the game hears of it: a progress event for the campaign
// and survival objectives, a kill for arcade spawning, and the numbered taunt for the first
// kills. The kits' enemies report their deaths here (the listener is installed when the
// game starts); the scenes' stand-in enemies carry only this component. Tests and the
// autopilot kill through KillOne.
class KillRouting : public eng::Component {
  ENG_COMPONENT(KillRouting)

 public:
  bool dead = false;

  void Die();
  // Kills one living enemy of the loaded scenes: a soldier or squad member through its
  // damage component (lethal damage from the player) when there is one, else the first
  // stand-in tagged "Enemy". False if there is none.
  static bool KillOne();
  // Routes one kill without an enemy object.
  static void RouteKill();
  // What the game does when a kit's enemy dies: routes the kill, then the taunt.
  static void OnEnemyDeath(eng::GameObject& enemy, EnemyKind kind);
  static void InstallDeathListener();
  // Whether a death is followed by the numbered taunt, from the counters as the kill left
  // them: kills so far (arcade, or squads in any mode) or, for soldiers in campaign and
  // survival, the kills the objectives still need.
  static bool Taunts(EnemyKind kind, PlayMode mode, int killsSoFar, int stillNeeded);
};
