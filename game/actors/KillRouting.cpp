#include "game/actors/KillRouting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/shared/PlayModes.h"

ENG_DEFINE_COMPONENT(KillRouting, eng::Component) { c.Method("Die", &KillRouting::Die); }

void KillRouting::RouteKill() {
  if (PlayModes::Current() != PlayMode::Arcade) {
    if (ObjectivesHandler::instance) ObjectivesHandler::instance->Progressed();
    else eng::Log::Error("a kill in campaign mode, but the scene has no objectives handler");
  } else {
    if (GameControllerMap::instance) GameControllerMap::instance->On_Kill();
    else eng::Log::Error("a kill in arcade mode, but the scene has no arcade spawner");
  }
}

void KillRouting::Die() {
  if (dead) return;
  dead = true;
  RouteKill();
  eng::GameObject::Destroy(&gameObject());
}

bool KillRouting::KillOne() {
  for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag("Enemy")) {
    auto* k = o->GetComponent<KillRouting>();
    if (k && !k->dead && !o->destroyPending()) {
      k->Die();
      return true;
    }
  }
  return false;
}
