#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "game/mission/FirstAidKits.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/fps/BulletTime.h"
#include "kit/fps/PainCries.h"
#include "kit/fps/PauseKeys.h"
#include "kit/fps/PlayerVitals.h"
#include "kit/fps/RevivalOffer.h"
#include "kit/fps/VitalsReadout.h"
#include "kit/fps/WeaponRaise.h"
#include "kit/weapons/AutoTrigger.h"
#include "kit/weapons/Crosshair.h"
#include "kit/weapons/RigParts.h"
#include "kit/weapons/UseAction.h"

namespace eng {
class AudioSource;
class Collider;
class Image;
class RectTransform;
class Text;
}  // namespace eng
class CameraController;
class DamageIndicator;
class EnemyAI;
class Ironsights;
class LookSmoother;
class NpcRegistry;
class PainFade;
class PlayerInput;
class ScreenFade;
class Walker;
class Weapon;
class WeaponPivot;
class WeaponSet;

// The first-person player: hit points and their display, first-aid kits, hunger, thirst,
// blocking, pain, the revival offer and death; and every frame the kit menu, pause, bullet
// time, raising the weapon, the crosshair and hit marker, the use action and automatic fire.
// Lives on the object tagged "Player" of the player rig. The rules are the plain parts
// below, each tested alone; this keeps the names the scenes use and wires the parts up.
class FPSPlayer : public DamageReceiver {
  ENG_COMPONENT(FPSPlayer)
  // Declared first: the scene-facing names below alias their fields.
  RigParts rig_;
  PlayerVitals vitals_;
  PainCries cries_;
  VitalsReadout readout_;
  FirstAidKits kits_;
  WeaponRaise raise_;
  BulletTime bulletTime_;
  PauseKeys keys_;
  Crosshair crosshair_;
  UseAction use_;

 public:
  static inline eng::Ref<FPSPlayer> instance;
  // The player the main camera's first-person control follows, else the last one to wake;
  // null with neither.
  static FPSPlayer* Find();

  // Vitals: the scenes' names for the numbers the vitals keep.
  float &hitPoints = vitals_.hitPoints, &maximumHitPoints = vitals_.maximumHitPoints,
        &TotalPts = vitals_.startingHitPoints;
  float& healthtemp = readout_.shownPercent;  // the percentage last shown
  bool &showHpUnderZero = vitals_.showHpUnderZero, &invulnerable = vitals_.invulnerable;
  bool& showHealth = readout_.showHealth;
  bool& regenerateHealth = vitals_.regenerateHealth;
  float &maxRegenHealth = vitals_.maxRegenHealth, &healthRegenDelay = vitals_.healthRegenDelay,
        &healthRegenRate = vitals_.healthRegenRate, &timeLastDamaged = vitals_.timeLastDamaged;
  bool& usePlayerHunger = vitals_.hunger.on;
  float &hungerPoints = vitals_.hunger.points, &maxHungerPoints = vitals_.hunger.maximum,
        &hungerInterval = vitals_.hunger.interval, &lastHungerTime = vitals_.hunger.lastRise;
  float &starveInterval = vitals_.hunger.hurtInterval, &starveDmgAmt = vitals_.hunger.hurtAmount,
        &lastStarveTime = vitals_.hunger.lastHurt;
  bool& usePlayerThirst = vitals_.thirst.on;
  float &thirstPoints = vitals_.thirst.points, &maxThirstPoints = vitals_.thirst.maximum,
        &thirstInterval = vitals_.thirst.interval, &lastThirstTime = vitals_.thirst.lastRise;
  float &thirstDmgInterval = vitals_.thirst.hurtInterval, &thirstDmgAmt = vitals_.thirst.hurtAmount,
        &lastThirstDmgTime = vitals_.thirst.lastHurt;
  // Pain.
  eng::Color PainColor{1, 0, 0, 0.5f}, painFadeColor{1, 0, 0, 0.5f};
  float& gotHitTimer = cries_.nextAt;
  std::string &painLittle = cries_.little, &painBig = cries_.big, &painDrown = cries_.drowning;
  std::string die, dieDrown;
  // Blocking.
  bool blockState = false;
  float blockAngle = 0, blockParticlesPos = 0.5f;
  eng::Ref<eng::GameObject> blockParticles;
  // Display: the scenes' names for the readout's labels.
  eng::Ref<eng::Text> &HealthText_ = readout_.health, &HealthText2 = readout_.healthShadow;
  eng::Ref<eng::Text> &HungerText = readout_.hunger, &HungerText2 = readout_.hungerShadow,
                      &ThirstText = readout_.thirst, &ThirstText2 = readout_.thirstShadow;
  eng::Ref<eng::Text>& TotalKits = kits_.label;
  eng::Ref<eng::Image>& HealthIMG = readout_.healthBar;
  eng::Ref<eng::GameObject> RevivalObj, healthhealeff;
  eng::Ref<eng::GameObject> &healthUiObj = readout_.healthObject, &hungerUiObj = readout_.hungerObject,
                            &thirstUiObj = readout_.thirstObject;
  eng::Color &healthUiText = readout_.healthColor, &hungerUiText = readout_.hungerColor,
             &thirstUiText = readout_.thirstColor;

  // The rig, found at creation.
  eng::Ref<Ironsights>& IronsightsComponent = rig_.sights;
  eng::Ref<PlayerInput>& InputComponent = rig_.input;
  eng::Ref<Walker>& FPSWalkerComponent = rig_.walker;
  eng::Ref<LookSmoother>& MouseLookComponent = rig_.look;
  eng::Ref<CameraController>& CameraControlComponent = rig_.cameraControl;
  eng::Ref<eng::GameObject>& weaponObj = rig_.weaponObject;
  eng::Ref<WeaponSet>& PlayerWeaponsComponent = rig_.weapons;
  eng::Ref<WeaponPivot>& WeaponPivotComponent = rig_.pivot;
  eng::Ref<PainFade> painFadeComponent;
  eng::Ref<ScreenFade>& levelLoadFadeRef = rig_.fade;
  eng::Ref<eng::GameObject> MainMenuComponent;  // the kit menu, when the scene has one
  eng::Ref<eng::GameObject> NPCMgrObj;
  eng::Ref<NpcRegistry> NPCRegistryComponent;
  eng::Ref<eng::GameObject>& mainCamTransform = rig_.mainCamera;  // the main camera
  eng::Ref<eng::GameObject> myTransform;                           // this object
  eng::Ref<DamageIndicator> damageIndicator;  // the HUD's hit-direction bars; may be absent
  eng::Ref<eng::AudioSource> otherfx, hitmarkfx;

  // Time and menu.
  float& initialFixedTime = bulletTime_.baseFixedStep;
  float &menuTime = keys_.menuScale, &pauseTime = keys_.pauseScale;
  bool &menuDisplayed = keys_.menuShown, &paused = keys_.paused;
  bool pauseHidesCursor = true, restarting = false;
  // Bullet time: the scenes' names for its state.
  bool allowBulletTime = true;
  bool &bulletTimeActive = bulletTime_.active, &bullettimefxstate = bulletTime_.fxPlayed;
  float &bulletTimeSpeed = bulletTime_.speed, &sloMoMoveSpeed = bulletTime_.moveSpeed;
  std::string enterBulletTimeFx, exitBulletTimeFx;
  // Raising the weapon: the scenes' names for the raise's state.
  bool &zoomed = raise_.raised, &zoomStartState = raise_.holding, &zoomEndState = raise_.releaseSeen;
  bool zoomBtnState = true;
  float &zoomStart = raise_.pressedAt, &zoomEnd = raise_.releasedAt, &zoomDelay = raise_.delay,
        &zoomStopTime = raise_.loweredAt;
  // Crosshair and hit marker: the scenes' names for the crosshair's parts and state.
  eng::Ref<eng::GameObject> &crosshairUiObj = crosshair_.object, &hitmarkerUiObj = crosshair_.markerObject;
  eng::Ref<eng::Image> &crosshairUiImage = crosshair_.image, &hitmarkerUiImage = crosshair_.marker;
  eng::Ref<eng::RectTransform> &crosshairUiRect = crosshair_.rect, &hitmarkerUiRect = crosshair_.markerRect;
  bool &crosshairEnabled = crosshair_.enabled, &crosshairVisibleState = crosshair_.visible;
  bool raycastCrosshair = false;
  bool& useSwapReticle = use_.swapSprites;
  int& crosshairTextureState = crosshair_.textureState;
  eng::Vector3& camCrosshairPos = crosshair_.viewport;
  std::string &aimingReticle = crosshair_.aimingSprite, &pickupTex = crosshair_.pickupSprite,
              &hitmarkerReticle = crosshair_.markerSprite;
  std::string &pickupReticle = use_.pickupSprite, &swapReticle = use_.swapSprite,
              &noPickupReticle = use_.noPickupSprite;
  eng::Color &reticleColor = crosshair_.color, &initialReticleColor = crosshair_.initialColor,
             &pickupReticleColor = crosshair_.pickupColor, &hitmarkerColor = crosshair_.markerColor;
  bool& walk = crosshair_.standing;
  std::string hitMarker;
  float& hitTime = crosshair_.hitTime;
  bool& hitMarkerState = crosshair_.markerShown;
  // Use: the scenes' names for the use button's state.
  float& reachDistance = use_.reach;
  int rayMask = ~((1 << 8) | (1 << 2));
  eng::RaycastHit hit, hit2;
  bool useState = false, pickUpBtnState = true, canBackstab = false;
  float &usePressTime = use_.pressedAt, &useReleaseTime = use_.releasedAt, &moveCommandedTime = use_.followersSentAt;
  eng::Ref<eng::Collider>& objToPickup = use_.pressedOn;
  eng::Ref<EnemyAI> AIComponent;  // the character under the crosshair, if any
  // Interface objects.
  eng::Ref<eng::GameObject> canvasObj, helpGuiObj, helpGuiObjShadow, waveUiObj, waveUiObjShadow, warmupUiObj,
      warmupUiObjShadow, painFadeObj;
  eng::Ref<eng::GameObject>& levelLoadFadeObj = rig_.fadeObject;
  bool showHelpText = true, removePrefabRoot = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void Visit(eng::FieldVisitor& v) override;

  // Damage and healing.
  void ApplyDamage(float damage, eng::Transform* attacker, bool melee) override;
  float hitPointsLeft() const override { return hitPoints; }
  void HealPlayer(float healAmt, bool isHungryThirsty = false);
  void HealAmount(float healAmt) { HealPlayer(healAmt); }
  void AddHealthToPlayer();
  void UpdateHunger(float amount);
  void UpdateThirst(float amount);
  void Die();
  void RestartMap();
  // Lifts the screen fade back to clear over `seconds` (at once for 0): a death leaves the
  // screen black, and the fade lies over every panel of the canvas.
  void LiftScreenFade(float seconds);
  // The revival offer.
  void Do_revival();
  void increasetext();
  void Do_fail();
  void showfail();
  // Aim and crosshair.
  void UpdateHitTime();
  void UpdateHitmarker();
  void UpdateReticle(int reticleType);
  void ActivateBulletTime(float duration);
  // The automatic-fire switch as stored; the switch panel calls this when it changes.
  // Switching automatic fire off lets go of a trigger it was holding.
  void SetAutoShooting(bool on);
  bool autoShooting() const { return autoTrigger_.on(); }
  // Automatic fire holds the trigger: it decided so late in the last frame.
  bool autoFiring() const { return autoTrigger_.firing(); }
  // The revival countdown is running.
  bool revivalOffered() const { return revival_.open(); }

 private:
  eng::Routine Show_revival();
  void ShowRing(float fill);
  eng::Routine BulletTimeFor();
  void ShowHealth() { readout_.ShowHealth(vitals_); }
  void Vitals();
  void SlowMotion();
  void RaiseWeapon();
  void UpdateCrosshair();
  void Use();
  void AutoFire();
  eng::Vector3 CrosshairPoint() const;
  Weapon* weapon() const { return rig_.weapon(); }
  eng::Vector3 lookOrigin() const;
  eng::Vector3 lookDirection() const;
  bool UseRay(eng::RaycastHit& out, float distance) const;
  void ShowUsable(const eng::GameObject& target);
  eng::Vector3 ToViewport(const eng::Vector3& world) const;
  void PlayVoice(const std::string& clip, float volume);

  eng::Ref<eng::Image> revivalRing_;
  AutoTrigger autoTrigger_;
  RevivalOffer revival_;
};
