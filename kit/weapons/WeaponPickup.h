#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WeaponSet;

// A weapon lying in the level (tagged "Usable"): using it, or walking into it, gives the
// weapon at `weaponNumber` of the user's weapon set and takes it in hand.
class WeaponPickup : public eng::Component {
  ENG_COMPONENT(WeaponPickup)

 public:
  int weaponNumber = -1;             // entry of weaponOrder
  std::string weaponPickupReticle;   // the crosshair while looking at it
  bool removeOnUse = true;           // false: it stays for the next time
  std::string pickupSound;
  eng::Ref<WeaponSet> weaponSet;     // found from the user when empty

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  // The player's use action sends this with the player object.
  void PickUpItem(eng::GameObject* user);
  // Gives the weapon; false when it could not be given (bad entry, or held and it stays).
  bool GiveTo(WeaponSet& set);
  bool stays() const { return !removeOnUse; }
  // For the reticle: using it would give nothing (held already, and it stays).
  bool givesNothingTo(const WeaponSet& set) const;

  // The weapon set that serves `user`: below it, or the one the main camera carries.
  static WeaponSet* SetOf(eng::GameObject* user);

 private:
  bool inert_ = false;
};
