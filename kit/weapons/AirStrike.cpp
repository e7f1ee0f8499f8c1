/*
 * Runs a bombing timer from the moment the component is enabled. OnEnable sets the first drop
 * time, Update waits for it and sets the next, and DropOne picks a target and hands the damage to
 * Blast. The target is chosen afresh for each bomb, so the strike moves on as targets die.
 */
#include "kit/weapons/AirStrike.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Effects.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/weapons/Blast.h"

using namespace eng;

ENG_DEFINE_COMPONENT(AirStrike, Component) {}

void AirStrike::Visit(FieldVisitor& v) {
  v.Field("targetTag", targetTag);
  v.Field("interval", interval);
  v.Field("radius", radius);
  v.Field("damage", damage);
  v.Field("firstDelay", firstDelay);
  v.Field("explosionSound", explosionSound);
  v.Field("flybySound", flybySound);
  v.Field("hitMask", hitMask);
}

void AirStrike::OnEnable() {
  if (interval < 0.1f) {
    Log::Line(LogLevel::Warning, "AirStrike: interval ", interval, " is too short; 0.1 s it is");
    interval = 0.1f;
  }
  // Every enable starts the wait again, so switching the object off and on costs another
  // firstDelay.
  nextDrop_ = Time::time() + firstDelay;
  if (!flybySound.empty()) AudioSource::PlayClipAtPoint(flybySound, transform().position());
  Log::Info("air support is overhead");
}

void AirStrike::Update() {
  if (Time::time() < nextDrop_) return;
  // Counted from now and not from the time that was due, so a long frame drops one bomb instead of
  // several to catch up.
  nextDrop_ = Time::time() + interval;
  DropOne();
}

void AirStrike::DropOne() {
  // Nearest living target to where the aircraft came in: the fight around the caller first.
  const Vector3 from = transform().position();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (GameObject* o : GameObject::FindGameObjectsWithTag(targetTag)) {
    if (!o->activeInHierarchy()) continue;
    DamageReceiver* r = DamageReceiver::Find(*o);
    if (!r) r = o->GetComponentInChildren<DamageReceiver>();
    if (!r || !r->alive()) continue;
    const float d = glm::distance(from, o->transform().position());
    if (d < bestDistance) bestDistance = d, best = o;
  }
  // With nobody alive to bomb the turn is still used up: dropped_ stays as it was and the next
  // search comes one interval later.
  if (!best) return;
  const Vector3 at = best->transform().position();
  Effects::Spawn(EffectKind::Explosion, at, radius * 0.5f);
  if (!explosionSound.empty()) AudioSource::PlayClipAtPoint(explosionSound, at);
  Blast::Spec spec;
  spec.center = at;
  spec.radius = radius;
  spec.damage = damage;
  // force is not set here, so loose bodies are pushed with the Spec's default of 8.
  spec.layerMask = hitMask;
  spec.attacker = &transform();
  spec.who = "the air strike";
  Blast::Detonate(spec);
  ++dropped_;
}
