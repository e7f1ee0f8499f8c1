/*
 * Judges the use button from the times, colliders and rays its caller passes in, and reads no
 * clock of its own. Press and Release record a tap, QuickUse weighs it against the present time
 * and target, and Used moves the press far back so the same tap cannot pass again.
 */
#include "kit/weapons/UseAction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kit/weapons/AmmoPickup.h"
#include "kit/weapons/WeaponPickup.h"
#include "kit/weapons/WeaponSet.h"

using namespace eng;

namespace {
constexpr float kQuickUse = 0.4f;
// Just after a sprint the view still bobs: nothing is picked by accident.
constexpr float kAfterSprint = 0.4f;
constexpr float kFollowerOrderGap = 0.5f;

bool Counts(const RaycastHit& h) {
  return h.gameObject && (!h.collider || !h.collider->isTrigger() || h.gameObject->CompareTag("Usable"));
}
}  // namespace

bool UseAction::Busy(const Hands& h, float now) {
  // Zero means no sprint has ended; without that test the first 0.4 s of the clock would count as
  // busy.
  return h.reloading || h.switching || h.lastReload || h.holdingObject || h.running ||
         (h.sprintStoppedAt > 0 && now - h.sprintStoppedAt < kAfterSprint);
}

void UseAction::Press(float now, Collider* under) {
  pressedAt = now;
  pressedOn = under;
}

bool UseAction::QuickUse(float now, const Collider* target) const {
  // A release older than the press means the button is still down. Pressed at 10.0 and released at
  // 10.2, the tap counts until just before 10.4.
  return releasedAt >= pressedAt && releasedAt - pressedAt < kQuickUse && now - pressedAt < kQuickUse &&
         pressedOn.get() == target;
}

bool UseAction::MaySendFollowers(float now) const { return now - followersSentAt > kFollowerOrderGap; }

UseAction::Pickup UseAction::Inspect(const GameObject& target, const WeaponSet* set) {
  Pickup p;
  if (const WeaponPickup* gun = target.GetComponentInParent<WeaponPickup>()) {
    p.weapon = true;
    p.givesNothing = set && gun->givesNothingTo(*set);
    p.handsFull = set && set->full();
    p.sprite = gun->weaponPickupReticle;
  } else if (const AmmoPickup* ammo = target.GetComponentInParent<AmmoPickup>()) {
    p.sprite = ammo->ammoPickupReticle;
  }
  return p;
}

std::string UseAction::SpriteFor(const Pickup& p) const {
  // A refusal outranks the swap reticle, which outranks the pickup's own.
  if (p.weapon && p.givesNothing) return noPickupSprite;
  if (p.weapon && swapSprites && p.handsFull) return swapSprite;
  return p.sprite.empty() ? pickupSprite : p.sprite;
}

bool UseAction::Reach(const Vector3& origin, const Vector3& dir, float distance, int mask, RaycastHit& out) {
  // Most frames the nearest thing is solid or a pickup: one ray, no list.
  if (!Physics::Raycast(origin, dir, out, distance, mask, TriggerHits::Collide)) return false;
  if (Counts(out)) return true;
  // The nearest hit was an untagged trigger, so the search looks past it. The first hit that
  // counts is taken, so the list has to run from near to far.
  for (const RaycastHit& h : Physics::RaycastAll(origin, dir, distance, mask, TriggerHits::Collide)) {
    if (!Counts(h)) continue;
    out = h;
    return true;
  }
  return false;
}
