/*
 * Works out a squad shot's damage and delivers it. Awake settles the base amount and the bonus;
 * Apply then gets the total from DamageAgainst, passes it to the receiver and returns that same
 * total, whatever the receiver makes of it.
 */
#include "kit/squad/SquadBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/combat/EnemyTuning.h"

ENG_DEFINE_COMPONENT(SquadBullet, eng::Component) {}

void SquadBullet::Visit(eng::FieldVisitor& v) {
  v.Field("damage", damage);
  v.Field("playerBonus", playerBonus);
}

void SquadBullet::Awake() {
  // Negated so that NaN is caught along with negative values.
  if (!(damage >= 0)) {
    eng::Log::Line(eng::LogLevel::Warning, "SquadBullet on '", gameObject().name(), "': damage ", damage,
                   " taken as 0");
    damage = 0;
  }
  // When squad tuning exists, it replaces the bonus from the scene.
  if (auto strength = EnemyTuning::For(EnemyKind::Squad)) playerBonus = strength->bulletBonus;
}

float SquadBullet::DamageAgainst(const eng::GameObject& hit) const {
  // The player is the tagged object itself or the rig above it.
  for (const eng::Transform* t = &hit.transform(); t; t = t->parent())
    if (t->gameObject().CompareTag("Player")) return damage + playerBonus;
  return damage;
}

float SquadBullet::Apply(DamageReceiver& receiver, eng::Transform* attacker) const {
  const float dealt = DamageAgainst(receiver.gameObject());
  receiver.ApplyDamage(dealt, attacker, false);
  return dealt;
}
