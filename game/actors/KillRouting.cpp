#include "game/actors/KillRouting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/actors/EnemiesGen_PPvsMode.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/mission/GameManager.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/squad/SquadHealth.h"

ENG_DEFINE_COMPONENT(KillRouting, eng::Component) { c.Method("Die", &KillRouting::Die); }

namespace {
constexpr int kNumberedTaunts = 3;
// Every program with the game in it routes the kits' kills from the start.
[[maybe_unused]] const bool installed = (KillRouting::InstallDeathListener(), true);

// Lethal damage from the player, as a shot of the player's would deal it.
template <class Receiver>
bool KillFirstLiving(const std::vector<Receiver*>& living) {
  // Returns straight after the first hit, so the loop never goes on over a list that the death may
  // have changed.
  for (Receiver* r : living) {
    if (!r->alive() || r->gameObject().destroyPending() || !r->gameObject().activeInHierarchy()) continue;
    eng::GameObject* player = eng::GameObject::FindWithTag("Player");
    // One point more than is left, so a receiver with 40 points takes 41. Without a tagged player
    // the damage has no source.
    r->ApplyDamage(r->hitPointsLeft() + 1, player ? &player->transform() : nullptr, false);
    return true;
  }
  return false;
}
}  // namespace

void KillRouting::RouteKill() {
  if (PlayModes::Current() != PlayMode::Arcade) {
    if (ObjectivesHandler::instance) ObjectivesHandler::instance->Progressed();
    else eng::Log::Error("a kill in campaign mode, but the scene has no objectives handler");
  } else {
    // The versus scene plays by arcade rules with its own pre-placed groups instead of a spawner.
    if (GameControllerMap::instance) GameControllerMap::instance->On_Kill();
    else if (EnemiesGen_PPvsMode::instance) EnemiesGen_PPvsMode::instance->On_Kill();
    else eng::Log::Error("a kill in arcade mode, but the scene has no arcade spawner");
  }
}

// Both limits are inclusive: a campaign soldier's death taunts with 3 kills still needed but not
// with 4, a squad member's on kill 3 but not on kill 4.
bool KillRouting::Taunts(EnemyKind kind, PlayMode mode, int killsSoFar, int stillNeeded) {
  if (kind == EnemyKind::Soldier && mode != PlayMode::Arcade) return stillNeeded <= kNumberedTaunts;
  return killsSoFar <= kNumberedTaunts;
}

void KillRouting::OnEnemyDeath(eng::GameObject& /*enemy*/, EnemyKind kind) {
  // Has to come before the counters are read: in campaign Progressed changes TotalEnemies and
  // TotalEnemies3 before it returns, and Taunts expects the values after the kill.
  RouteKill();
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const PlayMode mode = PlayModes::Current();
  int kills = 0, needed = 0;
  if (mode == PlayMode::Arcade) {
    if (GameControllerMap::instance) kills = GameControllerMap::instance->kill_enemies;
    else if (EnemiesGen_PPvsMode::instance) kills = EnemiesGen_PPvsMode::instance->kill_enemies;
    else return;
  } else {
    if (!ObjectivesHandler::instance) return;
    kills = ObjectivesHandler::instance->TotalEnemies3;
    needed = ObjectivesHandler::instance->TotalEnemies;
  }
  if (Taunts(kind, mode, kills, needed)) gm->PlayMockingSoundsNumerical();
}

void KillRouting::InstallDeathListener() { DeathReport::SetListener(&KillRouting::OnEnemyDeath); }

void KillRouting::Die() {
  if (dead) return;
  // Raised before routing, so a repeated call counts nothing; JeepController reads the same flag
  // to avoid counting this soldier again.
  dead = true;
  RouteKill();
  eng::GameObject::Destroy(&gameObject());
}

bool KillRouting::KillOne() {
  if (KillFirstLiving(EnemyDamage::Living()) || KillFirstLiving(SquadHealth::Living())) return true;
  for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag("Enemy")) {
    auto* k = o->GetComponent<KillRouting>();
    if (k && !k->dead && !o->destroyPending()) {
      k->Die();
      return true;
    }
  }
  return false;
}
