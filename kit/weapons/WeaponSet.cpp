/*
 * Keeps the list of weapons, decides which one is in hand and throws grenades. ResolveWeapons
 * turns the listed objects into weapons_ once; SelectWeapon, GiveWeapon and ThrowGrenade run it
 * first, so they find the list filled even before Start. Slot keys, cycling and pickups all end in
 * SelectWeapon, which puts the old weapon away before it brings out the next. ThrowGrenade is
 * reached both from the grenade control and from the trigger of the grenade weapon. Entries are
 * read through weaponAt, which gives null for a bad index or an empty entry.
 */
#include "kit/weapons/WeaponSet.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Prefabs.h"
#include "kit/fps/PlayerInput.h"
#include "kit/weapons/ThrownGrenade.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponListener.h"

ENG_DEFINE_COMPONENT(WeaponSet, eng::Component) {
  c.Method("GiveWeapon", &WeaponSet::GiveWeapon);
  c.Method("SelectWeapon", &WeaponSet::SelectWeapon);
}

void WeaponSet::Visit(eng::FieldVisitor& v) {
  v.Field("weaponOrder", weaponOrder);
  v.Field("currentWeapon", currentWeapon);
  v.Field("grenadeIndex", grenadeIndex);
  v.Field("maxWeapons", maxWeapons);
  v.Field("switchTime", switchTime);
  v.Field("grenadePrefabParent", grenadePrefabParent);
  v.Field("grenadePrefab", grenadePrefab);
  v.Field("throwSpeed", throwSpeed);
  v.Field("input", input);
  v.Field("cameraObj", cameraObj);
  v.Field("ownerObj", ownerObj);
  v.Field("ownerName", ownerName);
  v.Field("throwInterval", throwInterval);
}

void WeaponSet::ResolveWeapons() {
  if (resolved_) return;
  resolved_ = true;
  if (weaponOrder.empty()) {
    // A set built without a list takes its children in order.
    for (eng::Transform* child : transform().children())
      if (child->gameObject().GetComponent<Weapon>()) weaponOrder.emplace_back(&child->gameObject());
  }
  // Same size and order as weaponOrder, so an index means the same in both; entries without a
  // weapon stay null.
  weapons_.assign(weaponOrder.size(), nullptr);
  int missing = 0;
  for (size_t i = 0; i < weaponOrder.size(); ++i) {
    eng::GameObject* o = weaponOrder[i].get();
    Weapon* w = o ? o->GetComponent<Weapon>() : nullptr;
    // An empty entry is not counted, only an object that has no Weapon on it.
    if (o && !w) ++missing;
    weapons_[i] = w;
  }
  if (missing > 0)
    eng::Log::Line(eng::LogLevel::Warning, "weapon set on '", gameObject().name(), "': ", missing,
                   missing == 1 ? " entry is" : " entries are", " not a weapon and stay empty");
}

void WeaponSet::Start() {
  ResolveWeapons();
  if (weaponOrder.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "weapon set on '", gameObject().name(),
                   "' has no weapons; it stays inert");
    inert_ = true;
    return;
  }
  // The self-comparison fails only for NaN, which the test for a negative value would miss.
  if (switchTime < 0 || !(switchTime == switchTime)) {
    eng::Log::Line(eng::LogLevel::Warning, "weapon set: switch time ", switchTime, " -> 0");
    switchTime = 0;
  }
  if (!ownerObj) ownerObj = eng::GameObject::FindWithTag("Player");
  if (!input && ownerObj) input = ownerObj->GetComponent<PlayerInput>();
  if (!input)
    eng::Log::Line(eng::LogLevel::Warning, "weapon set on '", gameObject().name(),
                   "' has no player input; only code drives it");
  if (!cameraObj)
    eng::Log::Line(eng::LogLevel::Warning, "weapon set on '", gameObject().name(),
                   "' has no camera; it aims along its own forward");
  // Only the weapon in hand is out; an entry not held leaves the hands empty.
  int inHand = currentWeapon;
  // If currentWeapon is not held, the first held weapon other than the grenades is taken. With
  // none, inHand stays -1 and the loop below switches every listed object off.
  if (!weaponAt(inHand) || !weaponAt(inHand)->haveWeapon) {
    inHand = -1;
    for (int i = 0; i < static_cast<int>(weapons_.size()); ++i)
      if (i != grenadeIndex && weaponAt(i) && weaponAt(i)->haveWeapon) {
        inHand = i;
        break;
      }
  }
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (eng::GameObject* o = weaponOrder[i].get()) o->SetActive(i == inHand);
  // With empty hands currentWeapon keeps its value, which CycleWeapon still needs as a starting
  // point, while the component pointer becomes null.
  if (inHand >= 0) currentWeapon = inHand;
  CurrentWeaponBehaviorComponent = weaponAt(inHand);
  switching = false;
}

eng::Transform& WeaponSet::aimTransform() const {
  return cameraObj ? cameraObj->transform() : transform();
}

eng::Transform* WeaponSet::attackerTransform() const {
  return ownerObj ? &ownerObj->transform() : &aimTransform();
}

Weapon* WeaponSet::weaponAt(int index) const {
  if (index < 0 || index >= static_cast<int>(weapons_.size())) return nullptr;
  return weapons_[index].get();
}

// Grenades take no place in the hands, so their entry is left out.
int WeaponSet::heldCount() const {
  int held = 0;
  for (int i = 0; i < static_cast<int>(weapons_.size()); ++i)
    if (i != grenadeIndex && weaponAt(i) && weaponAt(i)->haveWeapon) ++held;
  return held;
}

bool WeaponSet::ValidIndex(int index, const char* what) const {
  if (weaponAt(index)) return true;
  eng::Log::Line(eng::LogLevel::Warning, what, ": no weapon at entry ", index, " of ", weapons_.size());
  return false;
}

void WeaponSet::Update() {
  if (inert_) return;
  if (switching && eng::Time::time() >= switchEnd_) FinishSwitch();
  PlayerInput* in = input.get();
  if (!in) return;
  int slot = in->selectedSlot();
  if (slot >= 0) {
    // Slot 0 means entry 10 and the others mean the entry of their own number, so entry 0 has no
    // slot and is reached by cycling.
    int index = slot == 0 ? 10 : slot;
    // Checked here so that a slot without a held weapon passes silently; SelectWeapon would log
    // it.
    if (weaponAt(index) && weaponAt(index)->haveWeapon) SelectWeapon(index);
  } else if (in->selectNextPress) {
    CycleWeapon(1);
  } else if (in->selectPrevPress) {
    CycleWeapon(-1);
  }
  // The off-hand throw goes once per press of the grenade control.
  if (in->grenadeHold && !grenadeHeld_) ThrowGrenade();
  // Updated whether or not a throw came of it, so a press that ThrowGrenade refused is not tried
  // again while the control stays down.
  grenadeHeld_ = in->grenadeHold;
}

void WeaponSet::CycleWeapon(int step) {
  int n = static_cast<int>(weapons_.size());
  // Stops short of n, so the current entry is not tried and nothing happens when no other weapon
  // is held.
  for (int k = 1; k < n; ++k) {
    // The remainder of a negative number is negative, hence the added n: with 4 entries,
    // currentWeapon 0 and step -1, the first try is -1, then 3 after the wrap.
    int i = ((currentWeapon + step * k) % n + n) % n;
    if (i != grenadeIndex && weaponAt(i) && weaponAt(i)->haveWeapon) {
      SelectWeapon(i);
      return;
    }
  }
}

void WeaponSet::SelectWeapon(int index) {
  ResolveWeapons();
  if (!ValidIndex(index, "SelectWeapon")) return;
  Weapon* next = weaponAt(index);
  if (!next->haveWeapon) {
    eng::Log::Line(eng::LogLevel::Info, ownerName, " does not carry the ", next->gameObject().name());
    return;
  }
  // Taking the weapon that is already out must not cancel its reload or start a switch delay.
  if (CurrentWeaponBehaviorComponent == next && next->gameObject().activeSelf()) return;
  if (Weapon* old = CurrentWeaponBehaviorComponent) {
    old->StopShooting();  // a switch cancels the reload
    old->gameObject().SetActive(false);
  }
  // Whatever the old weapon was doing, no reload bar belongs to the new one.
  if (listener_) listener_->ReloadEnded();
  currentWeapon = index;
  CurrentWeaponBehaviorComponent = next;
  next->gameObject().SetActive(true);
  eng::Log::Line(eng::LogLevel::Info, ownerName, " takes the ", next->gameObject().name());
  // With a switchTime of 0 the new weapon can fire at once. Otherwise Weapon::Update ignores the
  // fire control until this set's Update sees switchEnd_ pass.
  switching = switchTime > 0;
  switchEnd_ = eng::Time::time() + switchTime;
}

void WeaponSet::FinishSwitch() { switching = false; }

void WeaponSet::GiveWeapon(int index) {
  ResolveWeapons();
  if (!ValidIndex(index, "GiveWeapon")) return;
  Weapon* w = weaponAt(index);
  // Only a weapon not yet held, and not the grenades, can push another out. The old one just loses
  // haveWeapon here; SelectWeapon below puts it away.
  if (!w->haveWeapon && index != grenadeIndex && full()) {
    // Full hands: the weapon in hand is left for the new one.
    if (Weapon* old = CurrentWeaponBehaviorComponent; old && old != w) {
      old->haveWeapon = false;
      eng::Log::Line(eng::LogLevel::Info, ownerName, " drops the ", old->gameObject().name(),
                     " to make room");
    }
  }
  if (!w->haveWeapon) eng::Log::Line(eng::LogLevel::Info, ownerName, " picks up the ", w->gameObject().name());
  w->haveWeapon = true;
  SelectWeapon(index);
}

bool WeaponSet::ThrowGrenade() {
  ResolveWeapons();
  Weapon* grenade = weaponAt(grenadeIndex);
  if (!grenade) return false;
  double now = eng::Time::time();
  // Both ways of throwing share this interval and the grenade weapon's reserve. A refused throw
  // uses up neither.
  if (now < nextThrow_ || grenade->ammo <= 0) return false;
  nextThrow_ = now + throwInterval;
  --grenade->ammo;
  if (listener_) listener_->GrenadeThrowStarted();

  eng::Transform& aim = aimTransform();
  eng::Vector3 forward = aim.forward();
  eng::Vector3 at = aim.position() + forward * 0.6f;
  eng::Transform* parent = grenadePrefabParent ? &grenadePrefabParent->transform() : nullptr;
  eng::GameObject* thrown = nullptr;
  if (!grenadePrefab.empty() && grenadePrefab != "-") {
    thrown = eng::Prefabs::Instantiate(grenadePrefab, at, aim.rotation(), parent);
    // A missing prefab is said once by the prefabs; later throws build one in code.
    if (!thrown) grenadePrefab = "-";
  }
  if (!thrown) {
    thrown = eng::GameObject::Create("Grenade", gameObject().scene());
    if (parent) thrown->transform().SetParent(parent);
    thrown->transform().SetPositionAndRotation(at, aim.rotation());
  }
  thrown->SetLayer(2);  // the shots and the thrower's own rays pass it
  // The collider, body and fuse are added only where the prefab lacks them, so a prefab's own
  // size, mass and fuse settings are kept.
  if (!thrown->GetComponent<eng::SphereCollider>()) thrown->AddComponent<eng::SphereCollider>()->SetRadius(0.08f);
  auto* body = thrown->GetComponent<eng::Rigidbody>();
  if (!body) {
    body = thrown->AddComponent<eng::Rigidbody>();
    body->SetMass(0.4f);
  }
  body->SetVelocity(forward * throwSpeed);
  auto* fuse = thrown->GetComponent<ThrownGrenade>();
  if (!fuse) fuse = thrown->AddComponent<ThrownGrenade>();
  fuse->thrower = ownerObj;
  // ThrownGrenade::Explode prefers this name to that of the thrower object, so the blast is
  // credited even when the reference is empty.
  fuse->throwerName = ownerName;
  lastThrown_ = fuse;
  eng::Log::Line(eng::LogLevel::Info, ownerName, " throws a grenade (", grenade->ammo, " left)");
  return true;
}
