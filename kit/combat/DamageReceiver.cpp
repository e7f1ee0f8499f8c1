/*
 * Finds what a hit should hurt, names who dealt it, and opens a fallen body to rays.
 */
#include "kit/combat/DamageReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

DamageReceiver* DamageReceiver::Find(eng::GameObject& object) {
  return object.GetComponentInParent<DamageReceiver>();
}

std::string DamageReceiver::AttackerName(const eng::Transform* attacker) {
  if (!attacker) return {};
  // Climbs from the attacker itself to the root, so a weapon nested deep under the player still
  // counts; otherwise the attacker's own name is used.
  for (const eng::Transform* t = attacker; t; t = t->parent())
    if (t->gameObject().CompareTag("Player") || t->gameObject().CompareTag("MainCamera")) return "Player";
  return attacker->gameObject().name();
}

void DamageReceiver::LetShotsThrough(eng::GameObject& body) {
  for (eng::Collider* c : body.GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(false);
}
