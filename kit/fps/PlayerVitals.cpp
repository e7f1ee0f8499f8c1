/*
 * Applies blows, healing, hunger and thirst to one count of hit points and reports the outcome for
 * the caller to show. Below 1 hit point the player is down: blows then cost nothing, and healing
 * and changes of need are refused. Tick regenerates first, then lets hunger and thirst rise and
 * hurt, all through Heal and ChangeNeed.
 */
#include "kit/fps/PlayerVitals.h"

#include <algorithm>

using namespace eng;

PlayerVitals::Intake PlayerVitals::Take(const Blow& blow, const Guard& guard, float now) {
  Intake out;
  if (down()) {
    if (!showHpUnderZero) hitPoints = 0;
    out.hit = Hit::AlreadyDown;
    return out;
  }
  out.damage = blow.damage;
  if (blow.fromSomeone && guard.up && guard.defence > 0 && (blow.melee || !guard.meleeOnly) && guard.ready) {
    const float length = glm::length(blow.toAttacker);
    // An attacker at the player's own position gives a zero direction and an angle of 0, not a
    // division by zero.
    const Vector3 d = length < 0.00001f ? Vector3(0) : blow.toAttacker / length;
    out.faced = true;
    out.angle = glm::dot(d, blow.forward);
    if (out.angle > guard.coverage) {
      out.blocked = true;
      // A defence of 0.75 turns a blow of 40 into 10.
      out.damage *= 1 - guard.defence;
    }
  }
  timeLastDamaged = now;
  if (!invulnerable) hitPoints -= out.damage;
  out.hit = down() ? Hit::Fell : Hit::Taken;
  return out;
}

PlayerVitals::Healing PlayerVitals::Heal(float amount, bool fromNeeds) {
  if (down()) return Healing::Ignored;
  if (hitPoints + amount > maximumHitPoints) hitPoints = maximumHitPoints;
  else if (amount < 0 && !fromNeeds) return Healing::IsDamage;
  else hitPoints += amount;
  return Healing::Healed;
}

bool PlayerVitals::ChangeNeed(Need& need, float amount, float now) {
  if (down()) return false;
  need.points = std::clamp(need.points + amount, 0.0f, need.maximum);
  // Any change, a drop included, restarts the wait for the next rise in TickNeed.
  need.lastRise = now;
  return true;
}

PlayerVitals::KitUse PlayerVitals::UseKit(int kitsHeld) {
  if (kitsHeld <= 0) return KitUse::NoKit;
  if (hitPoints >= maximumHitPoints) return KitUse::AtCap;
  // At 150 of 200 a kit of 90 stops at the cap, adding 50.
  Heal(kKitHealing);
  return KitUse::Used;
}

PlayerVitals::Changes PlayerVitals::Tick(float now, float deltaTime) {
  Changes out;
  if (regenerateHealth && hitPoints < maxRegenHealth && now > timeLastDamaged + healthRegenDelay)
    out.health |= Heal(healthRegenRate * deltaTime) == Healing::Healed;
  TickNeed(hunger, now, out.hunger, out);
  TickNeed(thirst, now, out.thirst, out);
  return out;
}

void PlayerVitals::TickNeed(Need& need, float now, bool& changed, Changes& out) {
  if (!need.on) return;
  if (now > need.lastRise + need.interval) changed |= ChangeNeed(need, 1, now);
  if (need.points < need.maximum || hitPoints <= 0 || now <= need.lastHurt + need.hurtInterval) return;
  need.lastHurt = now;
  out.health |= Heal(need.hurtAmount, true) == Healing::Healed;
  out.hurt = true;
  out.fell |= down();
  // Counts as damage for Tick too, so regeneration waits out its delay again after hunger or
  // thirst hurts.
  timeLastDamaged = now;
}

PlayerVitals::Band PlayerVitals::HealthBand(float hp) {
  return hp <= 25 ? Band::Critical : hp <= 40 ? Band::Low : Band::Normal;
}

PlayerVitals::Band PlayerVitals::NeedBand(float points) {
  return points <= 65 ? Band::Normal : points <= 85 ? Band::Low : Band::Critical;
}
