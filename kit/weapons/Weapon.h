#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class DamageReceiver;
class WeaponSet;
namespace eng {
class AudioClip;
class Transform;
}

// One weapon in the player's hands: a hit-scan gun (damage, range, fire rate, spread,
// magazine and reserve), a melee weapon (meleeSwingDelay > 0) or the grenade weapon. The
// object named "Shotgun" reloads shell by shell.
class Weapon : public eng::Component {
  ENG_COMPONENT(Weapon)

 public:
  // Ammunition.
  int ammo = 90;           // reserve rounds
  int maxAmmo = 180;
  int bulletsLeft = 30;    // in the magazine
  int bulletsPerClip = 30;
  int bulletsToReload = 30;  // rounds a reload brings (shells: one per step)
  bool doReload = true;    // reloads by magazine
  float reloadTime = 2.0f;
  // Firing.
  float damage = 25, range = 150, fireRate = 0.12f, spread = 0.5f;  // spread in degrees
  int projectileCount = 1;  // pellets per shot
  bool semiAuto = false;
  float meleeSwingDelay = 0;  // > 0: a melee weapon swinging this often
  float meleeRange = 2.0f;
  // Held state.
  bool haveWeapon = false, unarmed = false, canZoom = true;
  bool zoomIsBlock = false, onlyBlockMelee = true, hitCancelsBlock = false;
  float blockDefenseAmt = 0, blockCoverage = 0.5f;
  std::string blockSound, fireSound, emptySound, reloadSound;
  bool showZoomedCrosshair = false, showAimingCrosshair = true;
  // Timing, in scaled time.
  float shootStartTime = -10, reloadLastStartTime = -10, reloadLastTime = 0, lastReload = -10;
  bool reloading = false, lastReloadStep = false;
  // Aim, refreshed every frame from the camera.
  eng::Vector3 weaponLookDirection{0, 0, 1}, origin{0, 0, 0};
  int hitMask = ~((1 << 2) | (1 << 8));  // layers the shots hit: not ignore-raycast, not the player
  std::string pickupSprite;  // the reticle shown over this weapon's pickup

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // The reload as a timed routine, registered as "Reload".
  eng::Routine Reload();
  // Stops a burst, lets go of the trigger, cancels a reload.
  void StopShooting();
  bool isMelee() const { return meleeSwingDelay > 0; }
  // Out of ammunition as the out-of-ammo watch sees it.
  bool outOfAmmo() const;
  WeaponSet* set() const;

  // One pull of the trigger, as the input, auto-fire or a test gives it: fires, swings,
  // throws or clicks empty, as the weapon's rate and rounds allow. True when it went off.
  bool PullTrigger();
  // Starts the "Reload" routine when the weapon can reload now.
  bool StartReload();
  bool CanReload() const;
  bool isShotgun() const { return isShotgun_; }
  // False when the weapon refused to work (no weapon set above it).
  bool usable() const { return !inert_; }
  void OnDisable() override;

 private:
  struct Tally {
    DamageReceiver* receiver;
    float damage;
  };
  void Clamp();
  void RefreshAim();
  void Shoot();
  void Swing();
  void HitWith(DamageReceiver& receiver, float amount, bool melee);
  void ReportHits();
  void Struck(eng::GameObject* object);
  void EndBurst();
  void CancelReload(bool tellListener = true);
  void ResolveSounds();
  void PlaySound(const eng::AudioClip* clip) const;
  eng::Vector3 SpreadDirection() const;
  eng::Transform* attacker() const;

  mutable WeaponSet* set_ = nullptr;
  bool inert_ = false, started_ = false, isShotgun_ = false;
  bool emptyClicked_ = false;
  int burstShots_ = 0, burstHits_ = 0;
  unsigned reloadGeneration_ = 0;
  std::vector<Tally> tally_;  // one shot's hits, reused shot to shot
  std::vector<eng::GameObject*> struck_;  // one shot's objects hit, reused too
  // Resolved once: shots come many a second.
  const eng::AudioClip *fireClip_ = nullptr, *emptyClip_ = nullptr, *reloadClip_ = nullptr;
};
