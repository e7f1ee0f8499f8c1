/*
 * Hands a weapon, or a magazine of rounds for one already held, to a weapon set. PickUpItem finds
 * the set to serve and leaves the rest to GiveTo, which can also be called directly and decides
 * between giving, topping up and refusing. Once inert_ is set, because the number fits no weapon,
 * the pickup gives nothing more.
 */
#include "kit/weapons/WeaponPickup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"

ENG_DEFINE_COMPONENT(WeaponPickup, eng::Component) { c.Method("PickUpItem", &WeaponPickup::PickUpItem); }

void WeaponPickup::Visit(eng::FieldVisitor& v) {
  v.Field("weaponNumber", weaponNumber);
  v.Field("weaponPickupReticle", weaponPickupReticle);
  v.Field("removeOnUse", removeOnUse);
  v.Field("pickupSound", pickupSound);
  v.Field("weaponSet", weaponSet);
}

void WeaponPickup::Awake() {
  // Only an untagged object is changed, so a tag chosen in the scene stays.
  if (gameObject().CompareTag("Untagged")) gameObject().SetTag("Usable");
}

void WeaponPickup::Start() {
  if (weaponNumber < 0) {
    eng::Log::Line(eng::LogLevel::Warning, "weapon pickup '", gameObject().name(),
                   "' names no weapon (weaponNumber ", weaponNumber, "); it stays inert");
    inert_ = true;
  }
}

WeaponSet* WeaponPickup::SetOf(eng::GameObject* user) {
  if (user)
    if (auto* set = user->GetComponentInChildren<WeaponSet>()) return set;
  // The player's weapons hang under the camera, beside the player object.
  if (eng::GameObject* camera = eng::GameObject::FindWithTag("MainCamera"))
    return camera->GetComponentInChildren<WeaponSet>();
  return nullptr;
}

void WeaponPickup::PickUpItem(eng::GameObject* user) {
  // An earlier use may have marked this object for removal already; it must not give its weapon
  // twice.
  if (inert_ || destroyPending()) return;
  WeaponSet* set = weaponSet ? weaponSet.get() : SetOf(user);
  if (!set) {
    eng::Log::Line(eng::LogLevel::Warning, "weapon pickup '", gameObject().name(), "': ",
                   user ? user->name() : std::string("nobody"), " has no weapon set");
    return;
  }
  GiveTo(*set);
}

bool WeaponPickup::givesNothingTo(const WeaponSet& set) const {
  const Weapon* weapon = set.weaponAt(weaponNumber);
  // Repeats the refusals of GiveTo without logging or changing anything, so the two have to be
  // kept in step.
  return inert_ || !weapon || (weapon->haveWeapon && stays());
}

bool WeaponPickup::GiveTo(WeaponSet& set) {
  if (inert_) return false;
  Weapon* weapon = set.weaponAt(weaponNumber);
  if (!weapon) {
    eng::Log::Line(eng::LogLevel::Warning, "weapon pickup '", gameObject().name(), "': the weapon set has no entry ",
                   weaponNumber, "; it stays inert");
    inert_ = true;
    return false;
  }
  // A pickup that stays is a rack: it gives nothing to one who holds its weapon already.
  if (weapon->haveWeapon && stays()) return false;
  if (weapon->haveWeapon) {
    // Taking a second copy of a weapon held tops up its reserve by a magazine.
    weapon->ammo = std::min(weapon->ammo + weapon->bulletsPerClip, weapon->maxAmmo);
    eng::Log::Line(eng::LogLevel::Info, set.ownerName, " takes rounds for the ", weapon->gameObject().name(),
                   " from '", gameObject().name(), "' (", weapon->ammo, " in reserve)");
  }
  // Called for a weapon already held too, since it also takes the weapon in hand.
  set.GiveWeapon(weaponNumber);
  if (!pickupSound.empty()) eng::AudioSource::PlayClipAtPoint(pickupSound, transform().position(), 0.9f);
  if (removeOnUse) eng::GameObject::Destroy(&gameObject());
  return true;
}
