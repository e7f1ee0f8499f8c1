#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WeaponSet;

// A box of rounds (tagged "Usable"): adds reserve rounds to the weapon in hand, or to the
// entry `weaponNumber` when it names one, up to that weapon's maximum.
class AmmoPickup : public eng::Component {
  ENG_COMPONENT(AmmoPickup)

 public:
  int ammoToAdd = 30;
  int weaponNumber = -1;  // -1: the weapon in hand
  std::string ammoPickupReticle;
  bool removeOnUse = true;
  std::string pickupSound, fullSound;
  eng::Ref<WeaponSet> weaponSet;  // found from the user when empty

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void PickUpItem(eng::GameObject* user);
  // Rounds actually added (0 when the weapon is full or missing).
  int GiveTo(WeaponSet& set);

 private:
  bool inert_ = false;
};
