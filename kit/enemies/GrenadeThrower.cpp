/*
 * Each frame checks that the soldier can throw and sees a target not known to be dead, runs a
 * sight timer and a cooldown, then spawns a grenade prefab and gives it the velocity of a
 * ballistic arc. Sight and target both come from the EnemyAI found in Start; without one, Update
 * does nothing.
 */
#include "kit/enemies/GrenadeThrower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefabs.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/weapons/ThrownGrenade.h"

using namespace eng;

ENG_DEFINE_COMPONENT(GrenadeThrower, Component) {}

namespace {
constexpr float kGravity = 9.81f;
constexpr float kHandHeight = 1.7f;
}  // namespace

void GrenadeThrower::Visit(FieldVisitor& v) {
  v.Field("grenadePrefab", grenadePrefab);
  v.Field("firstThrowDelay", firstThrowDelay);
  v.Field("interval", interval);
  v.Field("minRange", minRange);
  v.Field("maxRange", maxRange);
  v.Field("flightTime", flightTime);
  v.Field("landingError", landingError);
}

// Constant-gravity motion solved for the start speed: distance over time, plus upward speed to
// offset the fall. From 1.7 m up to 0.1 m, 13 m away in 1.3 s, that gives 10 m/s across and about
// 5.1 m/s up. The floor on `seconds` keeps the division finite.
Vector3 GrenadeThrower::ArcVelocity(const Vector3& from, const Vector3& to, float seconds) {
  const float t = std::max(seconds, 0.1f);
  Vector3 v = (to - from) / t;
  v.y += 0.5f * kGravity * t;
  return v;
}

void GrenadeThrower::Start() {
  ai_ = gameObject().GetComponent<EnemyAI>();
  self_ = DamageReceiver::Find(gameObject());
  if (!ai_) Log::Line(LogLevel::Warning, "GrenadeThrower on '", gameObject().name(), "' has no EnemyAI beside it; it throws nothing");
  // The negated test also catches NaN, which fails every ordered comparison.
  if (!(flightTime > 0) || !std::isfinite(flightTime)) flightTime = 1.3f;
  if (!(interval > 0) || !std::isfinite(interval)) interval = 9.0f;
}

void GrenadeThrower::Update() {
  EnemyAI* ai = ai_.get();
  if (!ai || !ai->enabled()) return;
  if (DamageReceiver* self = self_.get(); self && !self->alive()) return;
  GameObject* target = ai->seesTarget() ? ai->currentTarget() : nullptr;
  DamageReceiver* victim = target ? DamageReceiver::Find(*target) : nullptr;
  if (!target || !target->activeInHierarchy() || (victim && !victim->alive())) {
    // Losing sight restarts the firstThrowDelay count, but nextThrow_ stands, so hiding does not
    // shorten the cooldown.
    seenSince_ = -1;
    return;
  }
  const double now = Time::time();
  if (seenSince_ < 0) seenSince_ = now;
  if (now - seenSince_ < firstThrowDelay || now < nextThrow_) return;
  const float range = glm::length(target->transform().position() - transform().position());
  // Being out of range leaves both timers alone, so a throw already due comes once the target is
  // within range.
  if (range < minRange || range > maxRange) return;
  Throw(*target);
  nextThrow_ = now + interval;
}

void GrenadeThrower::Throw(GameObject& target) {
  const Vector3 hand = transform().position() + Vector3(0, kHandHeight, 0) + transform().forward() * 0.4f;
  Random& random = Random::Shared();
  const float angle = random.Range(0.0f, 6.2831853f);
  // The distance is drawn evenly, not the area, so landings crowd toward the target; max keeps a
  // negative landingError from reversing the range.
  const float miss = random.Range(0.0f, std::max(landingError, 0.0f));
  const Vector3 landing = target.transform().position() + Vector3(std::cos(angle) * miss, 0.1f, std::sin(angle) * miss);
  GameObject* grenade = Prefabs::Instantiate(grenadePrefab, hand, transform().rotation());
  if (!grenade) {
    Log::Line(LogLevel::Warning, gameObject().name(), " cannot throw: no grenade prefab '", grenadePrefab,
              "'; it stops trying");
    SetEnabled(false);
    return;
  }
  if (auto* body = grenade->GetComponent<Rigidbody>()) body->SetVelocity(ArcVelocity(hand, landing, flightTime));
  if (auto* fuse = grenade->GetComponent<ThrownGrenade>()) {
    fuse->thrower = &gameObject();
    fuse->throwerName = gameObject().name();
  }
  ++thrown_;
  Log::Line(LogLevel::Info, gameObject().name(), " throws a grenade at the ", target.name());
}
