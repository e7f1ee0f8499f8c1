/*
 * Answers the mission flow's request for a kill tally from whichever counter the current play mode
 * uses, and passes the player's weapons on to the jeeps.
 */
#include "game/actors/ActorEvents.h"

#include "game/actors/EnemiesGen_PPvsMode.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/JeepController.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/shared/PlayModes.h"

namespace {
// Must stay above installed: objects in one file are initialised in order, and Install is handed
// this one's address.
ActorEvents events;
// Every program with the game in it answers the mission flow from the start.
[[maybe_unused]] const bool installed = (MissionEvents::Install(&events), true);
}  // namespace

std::optional<MissionEvents::Tally> ActorEvents::Kills() const {
  if (PlayModes::Current() != PlayMode::Arcade) {
    const ObjectivesHandler* h = ObjectivesHandler::instance.get();
    // An empty result means there is nothing to count yet, which differs from a tally of zero.
    if (!h) return std::nullopt;
    return Tally{h->TotalEnemies3, h->TotalEnemies2};
  }
  // The versus spawner is asked only when no map controller exists.
  if (const GameControllerMap* m = GameControllerMap::instance.get()) return Tally{m->kill_enemies, m->total_enemies};
  if (const EnemiesGen_PPvsMode* v = EnemiesGen_PPvsMode::instance.get()) return Tally{v->kill_enemies, v->total_enemies};
  return std::nullopt;
}

void ActorEvents::PlayerArmed(WeaponSet& weapons) { JeepController::HearShotsOf(weapons); }
