#pragma once
#include <cstdint>

#include "engine/core/Handle.h"

class Weapon;
class WeaponSet;

// The weapon in hand of a weapon set that a scene may bring late, or never: the set is
// looked for now and then rather than every frame, and the weapon is forgotten once its
// object is gone.
class HeldWeapon {
 public:
  static constexpr int64_t kSearchFrames = 30;

  Weapon* weapon = nullptr;  // as last refreshed

  // Whether to look for the set on this frame; a look books the next one.
  bool SearchDue(int64_t frame);
  // The set's current entry; before the set has looked its weapons up, the entry's object
  // answers. An index outside the order changes nothing.
  void Refresh(const WeaponSet& set);
  // The weapon, or null (and forgotten) once its object is gone.
  Weapon* current();

 private:
  eng::Ref<Weapon> ref_;
  int64_t nextSearch_ = 0;
};
