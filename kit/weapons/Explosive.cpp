/*
 * Counts damage down to zero and then goes off through Blast. ApplyDamage calls Explode directly
 * or schedules it, and other code may call it too; exploded_ limits them all to one explosion.
 * Blast in turn calls ApplyDamage on nearby explosives, which is how a chain spreads.
 */
#include "kit/weapons/Explosive.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Effects.h"
#include "kit/weapons/Blast.h"

ENG_DEFINE_COMPONENT(Explosive, eng::Component) { c.Method("Explode", &Explosive::Explode); }

namespace {
Explosive::Detonations& detonations() {
  // Built on first use, so a listener can be installed even before other statics are ready.
  static Explosive::Detonations listener;
  return listener;
}
}  // namespace

void Explosive::SetDetonationListener(Detonations listener) { detonations() = std::move(listener); }

void Explosive::Visit(eng::FieldVisitor& v) {
  v.Field("hitPoints", hitPoints);
  v.Field("radius", radius);
  v.Field("damage", damage);
  v.Field("force", force);
  v.Field("chainDelay", chainDelay);
  v.Field("hitMask", hitMask);
  v.Field("explosionSound", explosionSound);
  v.Field("destroyOnExplode", destroyOnExplode);
}

void Explosive::Start() {
  // The negated tests catch NaN as well. Zero is accepted for damage and chain delay, but not for
  // radius or hit points.
  if (!(radius > 0) || !(damage >= 0) || !(chainDelay >= 0) || !(hitPoints > 0)) {
    eng::Log::Line(eng::LogLevel::Warning, "explosive '", gameObject().name(), "': hit points ", hitPoints,
                   ", radius ", radius, ", damage ", damage, ", chain delay ", chainDelay,
                   " -> bad ones set to 20, 7, 150, 0.15");
    if (!(radius > 0)) radius = 7;
    if (!(damage >= 0)) damage = 150;
    if (!(chainDelay >= 0)) chainDelay = 0.15f;
    if (!(hitPoints > 0)) hitPoints = 20;
  }
}

void Explosive::ApplyDamage(float amount, eng::Transform* /*attacker*/, bool /*melee*/) {
  // Once the fuse is lit, further damage neither shortens it nor schedules a second explosion.
  if (exploded_ || fusing_ || !(amount > 0)) return;
  hitPoints -= amount;
  // With the default 20 hit points, a hit of 15 leaves 5 and the next hit of 5 or more sets it
  // off.
  if (hitPoints > 0) return;
  hitPoints = 0;
  if (chainDelay <= 0) {
    Explode();
    return;
  }
  // A blast's neighbours go off in a ripple, not all in the same instant.
  fusing_ = true;
  Invoke("Explode", chainDelay);
}

void Explosive::Explode() {
  if (exploded_) return;
  // Set before the listeners and the blast run, so a call back into Explode from either returns at
  // once.
  exploded_ = true;
  fusing_ = false;
  hitPoints = 0;
  eng::Vector3 at = transform().position();
  eng::Effects::Spawn(eng::EffectKind::Explosion, at, radius);
  if (!explosionSound.empty()) eng::AudioSource::PlayClipAtPoint(explosionSound, at);
  eng::Log::Line(eng::LogLevel::Info, gameObject().name(), " explodes");
  Blast::Spec blast;
  blast.center = at;
  blast.radius = radius;
  blast.damage = damage;
  blast.force = force;
  blast.layerMask = hitMask;
  blast.attacker = &transform();
  blast.self = this;
  blast.who = gameObject().name();
  // Told before the blast, so a chain is reported in the order it went off.
  if (onExploded) onExploded(*this);
  if (detonations()) detonations()(*this);
  Blast::Detonate(blast);
  // An object that is kept stays exploded, so it cannot go off again.
  if (destroyOnExplode) eng::GameObject::Destroy(&gameObject());
}
