/*
 * Moves rounds from a box into a weapon's reserve. PickUpItem finds the user's weapon set and
 * passes it to GiveTo, which can also be called directly and does the adding, the sounds and the
 * removal. A box that Start marks inert gives nothing by either way.
 */
#include "kit/weapons/AmmoPickup.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponPickup.h"
#include "kit/weapons/WeaponSet.h"

ENG_DEFINE_COMPONENT(AmmoPickup, eng::Component) { c.Method("PickUpItem", &AmmoPickup::PickUpItem); }

void AmmoPickup::Visit(eng::FieldVisitor& v) {
  v.Field("ammoToAdd", ammoToAdd);
  v.Field("weaponNumber", weaponNumber);
  v.Field("ammoPickupReticle", ammoPickupReticle);
  v.Field("removeOnUse", removeOnUse);
  v.Field("pickupSound", pickupSound);
  v.Field("fullSound", fullSound);
  v.Field("weaponSet", weaponSet);
}

void AmmoPickup::Awake() {
  // A tag set in the scene is kept; just an untagged box becomes "Usable".
  if (gameObject().CompareTag("Untagged")) gameObject().SetTag("Usable");
}

void AmmoPickup::Start() {
  if (ammoToAdd <= 0) {
    eng::Log::Line(eng::LogLevel::Warning, "ammo pickup '", gameObject().name(), "' adds ", ammoToAdd,
                   " rounds; it stays inert");
    inert_ = true;
  }
}

void AmmoPickup::PickUpItem(eng::GameObject* user) {
  // A box already waiting to be destroyed is refused, so a second use before it is gone gives no
  // more rounds.
  if (inert_ || destroyPending()) return;
  WeaponSet* set = weaponSet ? weaponSet.get() : WeaponPickup::SetOf(user);
  if (!set) {
    eng::Log::Line(eng::LogLevel::Warning, "ammo pickup '", gameObject().name(), "': ",
                   user ? user->name() : std::string("nobody"), " has no weapon set");
    return;
  }
  GiveTo(*set);
}

int AmmoPickup::GiveTo(WeaponSet& set) {
  if (inert_) return 0;
  Weapon* weapon = weaponNumber < 0 ? set.CurrentWeaponBehaviorComponent : set.weaponAt(weaponNumber);
  if (!weapon) {
    eng::Log::Line(eng::LogLevel::Info, "ammo pickup '", gameObject().name(), "': no weapon ",
                   weaponNumber < 0 ? std::string("in hand") : "at entry " + std::to_string(weaponNumber));
    return 0;
  }
  // The room left in the reserve, limited to what the box holds: with a maximum of 90 and a box of
  // 30, a reserve of 80 gets 10 and one of 40 gets 30. A reserve above the maximum gives a
  // negative room, which becomes 0, so no rounds are taken away.
  int added = std::clamp(weapon->maxAmmo - weapon->ammo, 0, ammoToAdd);
  if (added == 0) {
    if (!fullSound.empty()) eng::AudioSource::PlayClipAtPoint(fullSound, transform().position(), 0.9f);
    return 0;
  }
  weapon->ammo += added;
  eng::Log::Line(eng::LogLevel::Info, set.ownerName, " picks up ", added, " rounds for the ",
                 weapon->gameObject().name(), " (", weapon->ammo, " in reserve)");
  // An empty magazine loads at once from what was just picked up.
  if (weapon->bulletsLeft <= 0 && weapon == set.CurrentWeaponBehaviorComponent) weapon->StartReload();
  if (!pickupSound.empty()) eng::AudioSource::PlayClipAtPoint(pickupSound, transform().position(), 0.9f);
  // A partly used box goes too: if 10 of 30 rounds fit, the other 20 go with it.
  if (removeOnUse) eng::GameObject::Destroy(&gameObject());
  return added;
}
