#include "kit/combat/DamageReceiver.h"

#include "engine/core/GameObject.h"

DamageReceiver* DamageReceiver::Find(eng::GameObject& object) {
  return object.GetComponentInParent<DamageReceiver>();
}
