#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlayerInput;
class ThrownGrenade;
class Weapon;
class WeaponListener;

// The weapons the player carries, in slot order, and the one in hand. Entries of
// `weaponOrder` are weapon objects; entry `grenadeIndex` is the grenade weapon, thrown
// off-hand without leaving the weapon in hand.
class WeaponSet : public eng::Component {
  ENG_COMPONENT(WeaponSet)

 public:
  std::vector<eng::Ref<eng::GameObject>> weaponOrder;
  int currentWeapon = 0;
  int grenadeIndex = 11;
  int maxWeapons = 12;  // how many may be held at once
  bool switching = false;
  float switchTime = 0.4f;
  eng::Ref<eng::GameObject> grenadePrefabParent;  // where thrown grenades appear
  std::string grenadePrefab = "Grenade";
  float throwSpeed = 14;
  eng::Ref<PlayerInput> input;
  eng::Ref<eng::GameObject> cameraObj;  // aim comes from its forward direction
  eng::Ref<eng::GameObject> ownerObj;   // who the shots come from (the player when empty)
  std::string ownerName = "player";     // how the log names the one holding the weapons
  float throwInterval = 1.0f;           // seconds between two off-hand throws

  Weapon* CurrentWeaponBehaviorComponent = nullptr;  // refreshed on every switch
  // Told of each object a shot or blow of these weapons hits, once a shot (a vehicle stops
  // when the player's shots reach it). Set by game code.
  std::function<void(eng::GameObject& hit)> onShotHit;

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Marks the entry held and takes it in hand (an out-of-range or missing entry is logged).
  void GiveWeapon(int index);
  void SelectWeapon(int index);
  // Starts an off-hand throw of the grenade weapon if it has ammunition.
  bool ThrowGrenade();
  Weapon* weaponAt(int index) const;
  int heldCount() const;
  // No room for another weapon: taking one leaves the one in hand.
  bool full() const { return heldCount() >= maxWeapons; }

  void SetListener(WeaponListener* listener) { listener_ = listener; }
  WeaponListener* listener() const { return listener_; }

  // Where the aim comes from: the camera, or this object when none is set.
  eng::Transform& aimTransform() const;
  // What the weapons' victims are told hit them.
  eng::Transform* attackerTransform() const;
  // The grenade made by the last throw (null before the first).
  ThrownGrenade* lastThrown() const { return lastThrown_.get(); }

 private:
  void ResolveWeapons();
  void FinishSwitch();
  void CycleWeapon(int step);
  bool ValidIndex(int index, const char* what) const;

  WeaponListener* listener_ = nullptr;
  std::vector<eng::Ref<Weapon>> weapons_;  // parallel to weaponOrder, empty where an entry has none
  bool resolved_ = false, inert_ = false, grenadeHeld_ = false;
  double switchEnd_ = 0, nextThrow_ = 0;
  eng::Ref<ThrownGrenade> lastThrown_;
};
