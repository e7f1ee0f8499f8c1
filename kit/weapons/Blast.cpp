/*
 * Finds colliders in a ball, pushes their bodies and damages the receivers behind them. Detonate
 * works in two passes: the first applies impulses and gathers each receiver with its smallest
 * distance, the second deals the damage. FallOff scales both push and damage.
 */
#include "kit/weapons/Blast.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kit/combat/DamageReceiver.h"

float Blast::FallOff(float damage, float radius, float distance) {
  // Written as negated comparisons so that NaN also ends up as 0.
  if (!(radius > 0) || !(damage > 0)) return 0;
  // 150 damage over a radius of 7 gives 75 at 3.5 away, and 0 from 7 outward.
  return damage * std::clamp(1 - distance / radius, 0.0f, 1.0f);
}

int Blast::Detonate(const Spec& spec) {
  struct Victim {
    DamageReceiver* receiver;
    float distance;
  };
  // Gathered before anyone is hurt, because ApplyDamage may set off another blast, which must not
  // disturb the distances measured here.
  std::vector<Victim> victims;
  for (eng::Collider* collider : eng::Physics::OverlapSphere(spec.center, spec.radius, spec.layerMask)) {
    eng::Vector3 at = collider->transform().position();
    float distance = glm::length(at - spec.center);
    // A body right at the centre has no outward direction, and dividing by its distance would
    // fail, so it gets no push.
    if (eng::Rigidbody* body = collider->attachedRigidbody(); body && !body->isKinematic() && distance > 1e-4f)
      body->AddImpulse((at - spec.center) / distance * FallOff(spec.force, spec.radius, distance));
    DamageReceiver* receiver = DamageReceiver::Find(collider->gameObject());
    if (!receiver || receiver == spec.self) continue;
    // A body of many colliders is hurt once, as near as its nearest part.
    auto same = std::find_if(victims.begin(), victims.end(), [&](const Victim& v) { return v.receiver == receiver; });
    if (same == victims.end()) victims.push_back({receiver, distance});
    else same->distance = std::min(same->distance, distance);
  }
  int hurt = 0;
  for (const Victim& v : victims) {
    float amount = FallOff(spec.damage, spec.radius, v.distance);
    // Distance is measured to the collider's position, so a large one can reach into the ball with
    // its origin outside; it gets 0 and is not counted.
    if (amount <= 0 || !v.receiver->alive()) continue;
    // A chained explosion may have ended this receiver's object meanwhile.
    if (v.receiver->destroyPending() || v.receiver->gameObject().destroyPending()) continue;
    v.receiver->ApplyDamage(amount, spec.attacker, false);
    ++hurt;
    float left = v.receiver->hitPointsLeft();
    if (left > 0)
      eng::Log::Line(eng::LogLevel::Info, spec.who, "'s blast hit ", v.receiver->gameObject().name(), " for ",
                     amount, " (", left, " left)");
    else
      eng::Log::Line(eng::LogLevel::Info, spec.who, "'s blast hit ", v.receiver->gameObject().name(), " for ",
                     amount, " (down)");
  }
  return hurt;
}
