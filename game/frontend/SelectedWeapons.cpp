/*
 * Shows which weapons the player owns and hands the chosen one to a WeaponSet. Start locks the
 * whole list before UnlockWeapons opens what WeaponShopRules reports as owned. The weapon comes
 * from a button's binding or from the stored GunIndex, and OffGunSelection then returns to the
 * fight.
 */
#include "game/frontend/SelectedWeapons.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/frontend/WeaponShopRules.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "kit/weapons/WeaponSet.h"

using eng::GameObject;

ENG_DEFINE_COMPONENT(SelectedWeapons, eng::Component) {
  c.Method("UnlockWeapons", &SelectedWeapons::UnlockWeapons);
  c.Method("SelectthisWeapon", &SelectedWeapons::SelectthisWeapon);
  c.Method("SelectinWeapons", &SelectedWeapons::SelectinWeapons);
  c.Method("OffGunSelection", &SelectedWeapons::OffGunSelection);
}

void SelectedWeapons::Visit(eng::FieldVisitor& v) {
  v.Field("weaponorder", weaponorder);
  v.Field("weapons", weapons);
  v.Field("CF2PaneL", CF2PaneL);
  v.Field("FpsCamera", FpsCamera);
  v.Field("GunsCanvas", GunsCanvas);
}

void SelectedWeapons::Lock(GameObject& button, bool locked) {
  if (auto* b = button.GetComponent<eng::Button>()) b->SetInteractable(!locked);
  // The padlock is a child found by name; a button without one is still locked or opened.
  if (eng::Transform* lock = button.transform().Find("GunLock")) lock->gameObject().SetActive(locked);
}

void SelectedWeapons::Start() {
  for (const auto& ref : weaponorder)
    if (GameObject* button = ref.get()) Lock(*button, true);
  UnlockWeapons();
}

void SelectedWeapons::UnlockWeapons() {
  // Buttons past kListed are never opened here and stay locked from Start.
  const int listed = std::min(static_cast<int>(weaponorder.size()), kListed);
  for (int p = 0; p < listed; ++p) {
    GameObject* button = weaponorder[static_cast<size_t>(p)].get();
    // Ownership is asked by numbers from 1, so position 0 asks for 1.
    if (button && WeaponShopRules::Owned(p + 1)) Lock(*button, false);
  }
}

// The argument completes the warning's sentence; callers must still check for null.
WeaponSet* SelectedWeapons::Weapons(const char* what) const {
  WeaponSet* set = weapons.get();
  if (!set) eng::Log::Line(eng::LogLevel::Warning, "SelectedWeapons: no weapon set to ", what);
  return set;
}

// Passes the number on as it is, without the shift that SelectinWeapons adds.
void SelectedWeapons::SelectthisWeapon(int value) {
  if (WeaponSet* set = Weapons("hand the weapon to")) set->GiveWeapon(value);
}

void SelectedWeapons::SelectinWeapons() {
  const int gun = SavedState::Get(savekeys::GunIndex);
  // A stored value below 0 becomes entry 0, and one past the end becomes the last entry.
  const int entry = std::clamp(gun, 0, WeaponShopRules::kEntries - 1);
  if (entry != gun)
    eng::Log::Line(eng::LogLevel::Warning, "SelectedWeapons: stored GunIndex ", gun, " is no shop entry; entry ", entry,
                   " instead");
  // Shop entries sit in the weapon set from kFirstShopWeapon on, so entry 0 gives that weapon and
  // entry 2 the one two places later.
  if (WeaponSet* set = Weapons("hand the shop's weapon to")) set->GiveWeapon(entry + kFirstShopWeapon);
}

void SelectedWeapons::OffGunSelection() {
  SceneObjects::Switch(CF2PaneL, true);
  SceneObjects::Switch(FpsCamera, true);
  SceneObjects::Switch(GunsCanvas, false);
  eng::Time::SetTimeScale(1);
  eng::Log::Info("the weapon choice is closed; back in the fight");
}
