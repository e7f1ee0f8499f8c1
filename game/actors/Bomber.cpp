/*
 * Burns a fuse from the moment the player enters the trigger and ends it in a blast, unless the
 * body is down by then. OnTriggerEnter schedules two calls, the blast and the removal of the whole
 * bomber, and BodyDown decides what each of them does. If the removal falls due first while the
 * body still stands, it is left to the blast to finish. Until then LateUpdate watches the body and
 * puts the burning effect out once it is down.
 */
#include "game/actors/Bomber.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Effects.h"
#include "game/actors/KillRouting.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/shared/SceneObjects.h"
#include "kit/combat/DamageReceiver.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Bomber, Component) {
  c.Method("waitforseconds", &Bomber::waitforseconds);
  c.Method("DestroyParent", &Bomber::DestroyParent);
}

void Bomber::Visit(FieldVisitor& v) {
  v.Field("mainObject", mainObject);
  v.Field("DestroyOnZeroHealth", DestroyOnZeroHealth);
  v.Field("DamageOnExplosion", DamageOnExplosion);
  v.Field("DestroyTime", DestroyTime);
  v.Field("ExplosionWaitTime", ExplosionWaitTime);
}

namespace {
// Replaces NaN, infinite and negative values, since these numbers serve as damage and delays. Zero
// is kept; a DestroyTime of -1 becomes 2.
void Keep(float& value, float fallback, const char* name, const GameObject& on) {
  if (std::isfinite(value) && value >= 0) return;
  Log::Line(LogLevel::Warning, "Bomber on '", on.name(), "': ", name, " ", value, " taken as ", fallback);
  value = fallback;
}
}  // namespace

void Bomber::Start() {
  Keep(DamageOnExplosion, 10, "DamageOnExplosion", gameObject());
  Keep(DestroyTime, 2, "DestroyTime", gameObject());
  Keep(ExplosionWaitTime, 2, "ExplosionWaitTime", gameObject());
  if (!mainObject)
    Log::Line(LogLevel::Warning, "Bomber on '", gameObject().name(), "': no body (mainObject); it never blows up");
  else if (!mainObject->GetComponent<DamageReceiver>())
    Log::Line(LogLevel::Warning, "Bomber on '", gameObject().name(), "': its body '", mainObject->name(),
              "' has no hit points; it cannot be shot down");
  if (!transform().parent())
    Log::Line(LogLevel::Warning, "Bomber on '", gameObject().name(),
              "' has no parent to take away; it takes its own object instead");
}

bool Bomber::BodyDown() const {
  GameObject* body = mainObject.get();
  // A missing body counts as down, so a caller that sees false here may use mainObject without a
  // null check.
  if (!body || body->destroyPending()) return true;
  const DamageReceiver* hp = body->GetComponent<DamageReceiver>();
  // A body without a DamageReceiver never counts as shot down, so its blast goes ahead.
  return hp && hp->hitPointsLeft() <= 0;
}

void Bomber::OnTriggerEnter(GameObject& other) {
  // Two of the player's colliders may come in on the same step, before the trigger is off.
  if (other.CompareTag("Player") && !lit_) {
    // Stays set for good, so one bomber schedules its blast and removal once.
    lit_ = true;
    if (auto* fuse = gameObject().GetComponent<AudioSource>()) fuse->SetEnabled(true);
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (GameObject* body = mainObject.get())
      if (auto* animator = body->GetComponent<Animator>()) animator->SetTrigger("SuicidePlay");
    Log::Line(LogLevel::Info, gameObject().name(), ": the fuse is lit");
    // Scheduled first, so that at equal times the blast comes before the removal.
    Invoke("waitforseconds", ExplosionWaitTime);
    Invoke("DestroyParent", DestroyTime);
  }
  if (BodyDown()) SceneObjects::Switch(DestroyOnZeroHealth, false);
}

void Bomber::LateUpdate() {
  // Checked each frame because the body can fall at any time, with the fuse lit or not.
  if (BodyDown()) SceneObjects::Switch(DestroyOnZeroHealth, false);
}

void Bomber::waitforseconds() {
  // For a body already down there is no blast and no kill is routed here, because shooting it down
  // has its own route and one bomber must count once.
  if (!BodyDown()) {
    Log::Line(LogLevel::Info, gameObject().name(), " blows up");
    KillRouting::RouteKill();
    Effects::Spawn(EffectKind::Explosion, transform().position(), kBlastSize);
    if (FPSPlayer* player = FPSPlayer::Find()) player->ApplyDamage(DamageOnExplosion, nullptr, true);
    if (GameManager* gm = GameManager::instance.get()) gm->PlayExplosionSound();
    // Nothing is left to shoot: a kill after the blast would be a second event for one bomber.
    mainObject->SetActive(false);
  }
  // Runs even if the blast was skipped: a bomber shot after its removal was put off must still go.
  if (destroyAfterBlast_) DestroyNow();
}

void Bomber::DestroyParent() {
  // With DestroyTime 1 and ExplosionWaitTime 2, the blast is still pending at 1 second, so only
  // the flag is set and waitforseconds destroys at 2. If the body is already down, there is no
  // blast to wait for and removal is immediate.
  if (IsInvoking("waitforseconds") && !BodyDown()) {
    destroyAfterBlast_ = true;
    return;
  }
  DestroyNow();
}

void Bomber::DestroyNow() {
  // The parent holds the whole bomber; without one, only this object goes.
  Transform* up = transform().parent();
  GameObject::Destroy(up ? &up->gameObject() : &gameObject());
}
