/*
 * Heals the player when the pickup is used and clears the pickup away, either after that use or
 * when a timer runs out. Start prepares the collider and finds a fallback player. PickUpItem and
 * the routine begun by DestroyWeapon are the two ways out, and both call FreePooledObjects before
 * destroying the object, so that whatever is stuck in it survives.
 */
#include "game/mission/HealthPickup.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/mission/FPSPlayer.h"
#include "kit/fps/CameraController.h"

using namespace eng;

ENG_DEFINE_COMPONENT(HealthPickup, Component) {
  c.Method("PickUpItem", &HealthPickup::PickUpItem);
  c.Method("DestroyWeapon", &HealthPickup::DestroyWeapon);
  c.Method("FreePooledObjects", &HealthPickup::FreePooledObjects);
}

void HealthPickup::Visit(FieldVisitor& v) {
  v.Field("healthToAdd", healthToAdd);
  v.Field("removeOnUse", removeOnUse);
  v.Field("pickupSound", pickupSound);
  v.Field("fullSound", fullSound);
  v.Field("healthPickupReticle", healthPickupReticle);
}

void HealthPickup::Start() {
  myTransform = &gameObject();
  if (healthToAdd < 0) {
    Log::Warning("HealthPickup on '" + gameObject().name() + "': healthToAdd below 0; it heals nothing");
    healthToAdd = 0;
  }
  if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
    if (auto* cc = cam->GetComponentInParent<CameraController>())
      if (GameObject* player = cc->playerObj.get()) FPSPlayerComponent = player->GetComponent<FPSPlayer>();
  // Used by PickUpItem when the object that used the pickup has no FPSPlayer or is null; the
  // camera's player is preferred over the shared instance.
  if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::instance;
  // The player walks through the pickup: its collider only reports the touch. The physics
  // has no per-pair ignore, so the pickup's own collider becomes a trigger, and a kinematic
  // body lets the player's capsule (which has none) meet it.
  if (Collider* c = gameObject().GetComponent<Collider>()) {
    if (!c->isTrigger()) c->SetTrigger(true);
    if (!gameObject().GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>()->SetKinematic(true);
  }
}

void HealthPickup::PickUpItem(GameObject* user) {
  FPSPlayer* player = user ? user->GetComponent<FPSPlayer>() : nullptr;
  if (!player) player = FPSPlayerComponent.get();
  if (!player) return;
  const Vector3 at = transform().position();
  // Only a player below the maximum uses the pickup up. At the maximum it stays in place and just
  // fullSound plays. With removeOnUse off it stays after healing as well and can be used again.
  if (player->hitPoints < player->maximumHitPoints) {
    player->HealPlayer(healthToAdd);
    if (!pickupSound.empty()) AudioSource::PlayClipAtPoint(pickupSound, at, 0.9f);
    Log::Info("the player used a health pickup: " + std::to_string(static_cast<int>(player->hitPoints)) +
              " hit points");
    if (removeOnUse) {
      FreePooledObjects();
      GameObject::Destroy(&gameObject());
    }
  } else if (!fullSound.empty()) {
    AudioSource::PlayClipAtPoint(fullSound, at, 0.9f);
  }
}

void HealthPickup::FreePooledObjects() {
  // Arrows and such stuck in the pickup carry a rigid body: they fall free and can be picked up.
  std::vector<Transform*> children = transform().children();
  // Walks a local copy of the child list, because SetParent(nullptr) takes children off the pickup
  // during the loop. Children without a Rigidbody stay attached.
  for (Transform* child : children) {
    GameObject& o = child->gameObject();
    auto* body = o.GetComponent<Rigidbody>();
    if (!body) continue;
    child->SetParent(nullptr, true);
    body->SetKinematic(false);
    if (auto* box = o.GetComponent<BoxCollider>()) box->SetTrigger(false);
    o.SetTag("Usable");
  }
}

void HealthPickup::DestroyWeapon(float waitTime) {
  // Stopping the routine of the same name first means a second call restarts the wait instead of
  // running two removals.
  StopRoutine("DestroyWeapon");
  StartRoutine(RemoveAfter(waitTime), "DestroyWeapon");
}

Routine HealthPickup::RemoveAfter(float waitTime) {
  // A wait of 5 begun at time 10 holds while the clock reads 15 or less; the first frame past 15
  // removes the pickup.
  startTime = static_cast<float>(Time::time());
  while (Time::time() <= startTime + waitTime) co_await NextFrame();
  FreePooledObjects();
  GameObject::Destroy(&gameObject());
}
