/*
 * Keeps a raw weapon pointer next to a Ref to the same object, so a weapon destroyed between two
 * refreshes reads as null.
 */
#include "kit/weapons/HeldWeapon.h"

#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"

bool HeldWeapon::SearchDue(int64_t frame) {
  if (frame < nextSearch_) return false;
  nextSearch_ = frame + kSearchFrames;
  return true;
}

void HeldWeapon::Refresh(const WeaponSet& set) {
  const int index = set.currentWeapon;
  if (index < 0 || index >= static_cast<int>(set.weaponOrder.size())) return;
  Weapon* w = set.weaponAt(index);
  if (!w && set.weaponOrder[static_cast<size_t>(index)])
    w = set.weaponOrder[static_cast<size_t>(index)]->GetComponent<Weapon>();
  weapon = w;
  ref_ = w;
}

Weapon* HeldWeapon::current() {
  // The raw pointer cannot show that its object is gone; the Ref can, so it decides.
  if (weapon && !ref_) weapon = nullptr;
  return weapon;
}
