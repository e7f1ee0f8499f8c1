/*
 * Counts down a fuse in game time and then sets off one blast at the grenade's position. Start
 * turns the fuse into an absolute deadline, Update compares the clock with it, and Explode, which
 * can also be called by name, does the effects, the damage and the removal of the object. The
 * exploded_ flag lets only the first explosion through.
 */
#include "kit/weapons/ThrownGrenade.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Effects.h"
#include "kit/weapons/Blast.h"

ENG_DEFINE_COMPONENT(ThrownGrenade, eng::Component) { c.Method("Explode", &ThrownGrenade::Explode); }

void ThrownGrenade::Visit(eng::FieldVisitor& v) {
  v.Field("fuse", fuse);
  v.Field("radius", radius);
  v.Field("damage", damage);
  v.Field("force", force);
  v.Field("hitMask", hitMask);
  v.Field("explosionSound", explosionSound);
}

void ThrownGrenade::Start() {
  // Written as negated comparisons so that NaN fails too. One bad value resets all three.
  if (!(fuse >= 0) || !(radius > 0) || !(damage >= 0)) {
    eng::Log::Line(eng::LogLevel::Warning, "grenade '", gameObject().name(), "': fuse ", fuse, ", radius ", radius,
                   ", damage ", damage, " -> 3, 7, 150");
    fuse = 3, radius = 7, damage = 150;
  }
  explodeAt_ = eng::Time::time() + fuse;
}

float ThrownGrenade::fuseLeft() const {
  if (exploded_) return 0;
  // The deadline is -1 until Start has run, so before that the full fuse is reported.
  if (explodeAt_ < 0) return fuse;
  return static_cast<float>(std::max(0.0, explodeAt_ - eng::Time::time()));
}

void ThrownGrenade::Update() {
  if (!exploded_ && explodeAt_ >= 0 && eng::Time::time() >= explodeAt_) Explode();
}

void ThrownGrenade::Explode() {
  if (exploded_) return;
  // Set before the blast, so a call that comes back in while the damage is dealt returns at once.
  exploded_ = true;
  eng::Vector3 at = transform().position();
  eng::Effects::Spawn(eng::EffectKind::Explosion, at, radius);
  if (!explosionSound.empty()) eng::AudioSource::PlayClipAtPoint(explosionSound, at);
  eng::Log::Line(eng::LogLevel::Info, "a grenade went off at (", at.x, ", ", at.y, ", ", at.z, ")");
  Blast::Spec blast;
  blast.center = at;
  blast.radius = radius;
  blast.damage = damage;
  blast.force = force;
  blast.layerMask = hitMask;
  blast.attacker = &transform();
  std::string who = !throwerName.empty() ? throwerName + "'s grenade"
                    : thrower           ? thrower->name() + "'s grenade"
                                        : std::string("a grenade");
  blast.who = who;
  Blast::Detonate(blast);
  eng::GameObject::Destroy(&gameObject());
}
