/*
 * Ties the player's parts together: it gathers input, weapon, walker and camera state, hands it to
 * helpers such as vitals_, crosshair_, raise_ and use_, and turns their answers into sounds, HUD
 * changes and log lines. Update runs the frame's steps in a fixed order, and LateUpdate places the
 * crosshair and works the automatic fire. A fatal blow in ApplyDamage stops time and opens the
 * revival offer, which ends either in increasetext, back in play, or in Do_fail. Most links to
 * other components may be null, and the steps check them before use.
 */
#include "game/mission/FPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ads/RewardedVideos.h"
#include "game/mission/GameManager.h"
#include "game/mission/HealthPickup.h"
#include "game/shared/SavedState.h"
#include "kit/enemies/CompanionOrders.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/enemies/NpcRegistry.h"
#include "kit/fps/CameraController.h"
#include "kit/fps/DamageIndicator.h"
#include "kit/fps/Ironsights.h"
#include "kit/fps/LookSmoother.h"
#include "kit/fps/PainFade.h"
#include "kit/fps/PlayerInput.h"
#include "kit/fps/ScreenFade.h"
#include "kit/fps/Walker.h"
#include "kit/fps/WeaponPivot.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponPickup.h"
#include "kit/weapons/WeaponSet.h"


using namespace eng;

// These names are how other code reaches the methods: Do_fail books "showfail" by its string, so
// renaming one side alone breaks the call. Note that "HealPlayer" leads to HealAmount, not to the
// two-argument HealPlayer below.
ENG_DEFINE_COMPONENT(FPSPlayer, DamageReceiver) {
  c.Method("HealPlayer", &FPSPlayer::HealAmount);
  c.Method("AddHealthToPlayer", &FPSPlayer::AddHealthToPlayer);
  c.Method("UpdateHunger", &FPSPlayer::UpdateHunger);
  c.Method("UpdateThirst", &FPSPlayer::UpdateThirst);
  c.Method("Die", &FPSPlayer::Die);
  c.Method("RestartMap", &FPSPlayer::RestartMap);
  c.Method("Do_revival", &FPSPlayer::Do_revival);
  c.Method("increasetext", &FPSPlayer::increasetext);
  c.Method("Do_fail", &FPSPlayer::Do_fail);
  c.Method("showfail", &FPSPlayer::showfail);
  c.Method("UpdateHitTime", &FPSPlayer::UpdateHitTime);
  c.Method("UpdateHitmarker", &FPSPlayer::UpdateHitmarker);
  c.Method("UpdateReticle", &FPSPlayer::UpdateReticle);
  c.Method("ActivateBulletTime", &FPSPlayer::ActivateBulletTime);
}

void FPSPlayer::Visit(FieldVisitor& v) {
  v.Field("hitPoints", hitPoints);
  v.Field("maximumHitPoints", maximumHitPoints);
  v.Field("showHpUnderZero", showHpUnderZero);
  v.Field("invulnerable", invulnerable);
  v.Field("showHealth", showHealth);
  v.Field("regenerateHealth", regenerateHealth);
  v.Field("maxRegenHealth", maxRegenHealth);
  v.Field("healthRegenDelay", healthRegenDelay);
  v.Field("healthRegenRate", healthRegenRate);
  v.Field("usePlayerHunger", usePlayerHunger);
  v.Field("hungerPoints", hungerPoints);
  v.Field("maxHungerPoints", maxHungerPoints);
  v.Field("hungerInterval", hungerInterval);
  v.Field("starveInterval", starveInterval);
  v.Field("starveDmgAmt", starveDmgAmt);
  v.Field("usePlayerThirst", usePlayerThirst);
  v.Field("thirstPoints", thirstPoints);
  v.Field("maxThirstPoints", maxThirstPoints);
  v.Field("thirstInterval", thirstInterval);
  v.Field("thirstDmgInterval", thirstDmgInterval);
  v.Field("thirstDmgAmt", thirstDmgAmt);
  v.Field("painLittle", painLittle);
  v.Field("painBig", painBig);
  v.Field("painDrown", painDrown);
  v.Field("die", die);
  v.Field("dieDrown", dieDrown);
  v.Field("blockParticles", blockParticles);
  v.Field("blockParticlesPos", blockParticlesPos);
  v.Field("HealthText_", HealthText_);
  v.Field("HealthText2", HealthText2);
  v.Field("HungerText", HungerText);
  v.Field("HungerText2", HungerText2);
  v.Field("ThirstText", ThirstText);
  v.Field("ThirstText2", ThirstText2);
  v.Field("HealthIMG", HealthIMG);
  v.Field("TotalKits", TotalKits);
  v.Field("RevivalObj", RevivalObj);
  v.Field("healthhealeff", healthhealeff);
  v.Field("healthUiObj", healthUiObj);
  v.Field("hungerUiObj", hungerUiObj);
  v.Field("thirstUiObj", thirstUiObj);
  v.Field("MainMenuComponent", MainMenuComponent);
  v.Field("pauseHidesCursor", pauseHidesCursor);
  v.Field("allowBulletTime", allowBulletTime);
  v.Field("bulletTimeSpeed", bulletTimeSpeed);
  v.Field("sloMoMoveSpeed", sloMoMoveSpeed);
  v.Field("enterBulletTimeFx", enterBulletTimeFx);
  v.Field("exitBulletTimeFx", exitBulletTimeFx);
  v.Field("zoomDelay", zoomDelay);
  v.Field("crosshairUiObj", crosshairUiObj);
  v.Field("crosshairEnabled", crosshairEnabled);
  v.Field("raycastCrosshair", raycastCrosshair);
  v.Field("aimingReticle", aimingReticle);
  v.Field("pickupReticle", pickupReticle);
  v.Field("swapReticle", swapReticle);
  v.Field("noPickupReticle", noPickupReticle);
  v.Field("useSwapReticle", useSwapReticle);
  v.Field("pickupReticleColor", pickupReticleColor);
  v.Field("hitmarkerColor", hitmarkerColor);
  v.Field("hitmarkerUiObj", hitmarkerUiObj);
  v.Field("hitmarkerReticle", hitmarkerReticle);
  v.Field("hitMarker", hitMarker);
  v.Field("reachDistance", reachDistance);
  v.Field("rayMask", rayMask);
  v.Field("canvasObj", canvasObj);
  v.Field("helpGuiObj", helpGuiObj);
  v.Field("helpGuiObjShadow", helpGuiObjShadow);
  v.Field("showHelpText", showHelpText);
  v.Field("waveUiObj", waveUiObj);
  v.Field("waveUiObjShadow", waveUiObjShadow);
  v.Field("warmupUiObj", warmupUiObj);
  v.Field("warmupUiObjShadow", warmupUiObjShadow);
  v.Field("levelLoadFadeObj", levelLoadFadeObj);
  v.Field("painFadeObj", painFadeObj);
  v.Field("damageIndicator", damageIndicator);
  v.Field("removePrefabRoot", removePrefabRoot);
}

namespace {

float Now() { return static_cast<float>(Time::time()); }

constexpr auto Rounded = &VitalsReadout::Rounded;

void Switch(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

constexpr int kCharacterLayer = 13;

}  // namespace

// ---------------------------------------------------------------------------------------
// Creation

FPSPlayer* FPSPlayer::Find() {
  // Goes from the tagged camera up to its CameraController and from there to the player it serves.
  // If a link in that chain is missing, the instance noted in Awake and Start answers instead.
  if (GameObject* cam = GameObject::FindWithTag("MainCamera"))
    if (auto* control = cam->GetComponentInParent<CameraController>())
      if (GameObject* player = control->playerObj.get())
        if (auto* found = player->GetComponent<FPSPlayer>()) return found;
  return instance.get();
}

void FPSPlayer::Awake() { instance = this; }

void FPSPlayer::Start() {
  instance = this;
  // Every level starts with the same number of kits, whatever the last one left in the saved
  // state.
  SavedState::Set(savekeys::FirstAidKit, savekeys::kFirstAidKitsAtLevelStart);
  TotalPts = hitPoints;
  myTransform = &gameObject();

  if (removePrefabRoot) {
    if (Transform* root = transform().parent()) {
      // A copy, because taking a child off the root changes the list being walked. The player is
      // one of these children, so all must be moved out before the root is destroyed, or they
      // would go with it.
      std::vector<Transform*> children = root->children();
      for (Transform* child : children) child->SetParent(nullptr, true);
      GameObject::Destroy(&root->gameObject());
    }
  }

  rig_.Find(gameObject(), "FPSPlayer");

  if (GameObject* pain = painFadeObj.get()) {
    pain->SetActive(true);
    painFadeComponent = pain->GetComponent<PainFade>();
    if (Image* image = pain->GetComponent<Image>()) PainColor = image->color();
    // Left switched off until a hit or a hurting need switches it on; PainColor keeps the image's
    // own colour as the base for those flashes.
    pain->SetActive(false);
  }

  menuDisplayed = false;
  Switch(canvasObj, true);
  NPCMgrObj = GameObject::Find(NpcRegistry::kObjectName);
  NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NpcRegistry>() : nullptr;

  // The order of the audio sources on the object matters: the first plays voices and effects, the
  // second the hit marker. With fewer sources the missing one stays null and its sounds are
  // skipped.
  std::vector<AudioSource*> sources = gameObject().GetComponents<AudioSource>();
  otherfx = sources.size() > 0 ? sources[0] : nullptr;
  hitmarkfx = sources.size() > 1 ? sources[1] : nullptr;

  // The clock may come in stopped, since the revival offer sets the scale to 0.
  Time::SetTimeScale(1);
  initialFixedTime = Time::fixedDeltaTime();
  usePressTime = 0;
  useReleaseTime = -8;

  // Pickups, thrown objects and the player pass through each other; the player's body
  // never stops the player's own shots.
  static constexpr int kIgnored[][2] = {{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}};
  for (const auto& pair : kIgnored) Physics::IgnoreLayerCollision(pair[0], pair[1]);

  if (ScreenFade* fade = levelLoadFadeRef.get()) fade->FadeFrom(Color::Black(), 1.5f);

  Switch(helpGuiObj, showHelpText);
  Switch(helpGuiObjShadow, showHelpText);

  crosshair_.Attach();

  readout_.Attach(vitals_);

  const bool waves = SavedState::Get(savekeys::GameType) == 2;
  for (auto* o : {&waveUiObj, &waveUiObjShadow, &warmupUiObj, &warmupUiObjShadow}) Switch(*o, waves);

  GameManager* gm = GameManager::instance.get();
  kits_.Attach(gm ? gm->HealthBtn.get() : nullptr);

  // The ring that shows the countdown is the image on the panel's first child; the child count is
  // checked before that child is asked for. Without it ShowRing does nothing and the countdown
  // still runs.
  if (GameObject* ring = RevivalObj.get(); ring && ring->transform().childCount() > 0)
    revivalRing_ = ring->transform().GetChild(0)->gameObject().GetComponent<Image>();

  // The weapon chosen in the shop comes into the level in hand: shop entry n is entry n + 2
  // of the weapon order (0 and 1 are the empty hands and the knife).
  if (WeaponSet* set = PlayerWeaponsComponent.get()) {
    const int gun = SavedState::Get(savekeys::GunIndex);
    // A stored 3 gives weapon entry 5. A stored 12 is clamped to 8 and gives entry 10; the
    // comparison below then sees 12 against 8 and logs it.
    const int entry = std::clamp(gun, 0, 8) + 2;
    if (gun != entry - 2)
      Log::Line(LogLevel::Warning, "FPSPlayer: stored GunIndex ", gun, " is no shop entry; entry ", entry - 2,
                " comes into the level");
    set->GiveWeapon(entry);
  }

  autoTrigger_.Switch(SavedState::Get(savekeys::AutoShootingValue) == 1, nullptr);
  Log::Info("the player is in: " + Rounded(hitPoints) + " hit points, " +
            std::to_string(savekeys::kFirstAidKitsAtLevelStart) + " first-aid kits");
}

// ---------------------------------------------------------------------------------------
// Vitals

void FPSPlayer::PlayVoice(const std::string& clip, float volume) {
  if (clip.empty()) return;
  if (AudioSource* fx = otherfx.get()) fx->PlayOneShot(clip, volume);
}

// Describes the hit to vitals_, which decides how much gets through, and then shows the outcome:
// sparks, direction marker, flash, cry and log line. It does not kill: a fatal blow opens the
// revival offer, and Die follows only when that runs out. A null attacker is allowed and means
// harm without a direction.
void FPSPlayer::ApplyDamage(float damage, Transform* attacker, bool melee) {
  // Switched off (time is up, the mission lost), the player is out of the fight: a shot
  // still on its way or a blast going off must not open a revival no one can take.
  if (!gameObject().activeInHierarchy()) return;
  const float now = Now();
  Weapon* w = weapon();
  PlayerVitals::Blow blow{damage, melee, attacker != nullptr, Vector3(0), transform().forward()};
  if (attacker) blow.toAttacker = attacker->position() - transform().position();
  // Stays at its default unless the weapon in hand blocks by being raised and is raised now. The
  // fourth value holds a block back after a shot: with a shot at 10.0 and a fireRate of 0.5 it is
  // true only after 10.5.
  PlayerVitals::Guard guard;
  if (w && w->zoomIsBlock && zoomed)
    guard = {true, w->blockDefenseAmt, w->onlyBlockMelee, now > w->shootStartTime + w->fireRate, w->blockCoverage};
  const PlayerVitals::Intake intake = vitals_.Take(blow, guard, now);
  // Leaves before any effect, so further hits on a fallen player do not restart the revival
  // countdown.
  if (intake.hit == PlayerVitals::Hit::AlreadyDown) return;
  Random& random = Random::Shared();
  // Keeps the blow's full strength for the log, as damage from here on is what got through.
  const float dealt = damage;
  damage = intake.damage;
  const bool blocked = intake.blocked;
  if (intake.faced) blockAngle = intake.angle;
  // The branch uses w unchecked: a guard is filled in only when there is a weapon, so this counts
  // on Take reporting a block only for a raised guard.
  if (blocked) {
    if (!w->blockSound.empty() && otherfx) otherfx->PlayOneShot(w->blockSound, 1);
    if (GameObject* sparks = blockParticles.get()) {
      Vector3 at = transform().position();
      CameraController* cc = CameraControlComponent.get();
      const Transform* cam = mainCamTransform ? &mainCamTransform->transform() : nullptr;
      // In first person the sparks sit along the view, pushed out by the camera's own distances as
      // well. In third person they are measured from the player instead, half a unit up, so that
      // they appear at the body and not at the camera.
      if (cam && (!cc || !cc->thirdPersonActive))
        at = cam->position() +
             cam->forward() * (blockParticlesPos + (cc ? cc->zoomDistance + cc->currentDistance : 0));
      else if (cam)
        at = transform().position() + cam->forward() * blockParticlesPos + transform().up() * 0.5f;
      sparks->transform().SetPosition(at);
      sparks->SetActive(true);
      Effects::Spawn(EffectKind::HitSpark, at);
    }
    blockState = true;
  }

  ShowHealth();
  // The HUD shows which way the hit came from, blocked or not.
  if (DamageIndicator* where = damageIndicator.get(); where && attacker)
    if (GameObject* cam = mainCamTransform.get()) where->Show(attacker->position(), cam->transform());

  if (!blocked) {
    painFadeColor = PainCries::FlashColor(PainColor, random);
    Switch(painFadeObj, true);
    if (PainFade* pain = painFadeComponent.get()) pain->FadeIn(painFadeColor, 0.75f);
  }

  Walker* walker = FPSWalkerComponent.get();
  // The cry depends on the damage that got through, on whether it was blocked and on held breath;
  // a null clip means silence this time.
  const PainCries::Cry cry =
      cries_.At(now, walker && walker->holdingBreath, blocked, vitals_.hurtsBadly(damage), random);
  if (cry.clip) PlayVoice(*cry.clip, cry.volume);

  // RaiseWeapon refuses to raise while blockState is set. A weapon whose block a hit cancels is
  // lowered and, after a block, stays down until the zoom button is let go; for others the flag is
  // cleared so the guard stays up.
  if (w && w->zoomIsBlock) {
    if (w->hitCancelsBlock) zoomed = false;
    else blockState = false;
  }

  const std::string from = attacker ? " from '" + attacker->gameObject().name() + "'" : std::string();
  if (blocked)
    Log::Info("the player blocked " + Rounded(dealt) + " damage" + from + " down to " + Rounded(damage));
  else
    Log::Info("the player took " + Rounded(damage) + " damage" + from + ", " + Rounded(hitPoints) +
              " hit points left");

  // Stopping the time scale freezes the fight while the offer is up, so the countdown has to run
  // on unscaled time. The old routine is stopped first, leaving one countdown at most.
  if (intake.hit == PlayerVitals::Hit::Fell) {
    Time::SetTimeScale(0);
    AudioListener::SetVolume(0);
    Switch(RevivalObj, true);
    Log::Info("the player is down: revival offered");
    StopRoutine("Show_revival");
    StartRoutine(Show_revival(), "Show_revival");
  }
}

// vitals_ sorts the amount into nothing, healing or harm. Harm is passed on with its sign turned,
// so -15 becomes a blow of 15 with no attacker, and goes through the same flash, cry and revival
// offer as other damage.
void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
  switch (vitals_.Heal(healAmt, isHungryThirsty)) {
    case PlayerVitals::Healing::Ignored:
      return;
    case PlayerVitals::Healing::IsDamage:
      ApplyDamage(-healAmt, nullptr, false);  // the damage shows itself
      return;
    case PlayerVitals::Healing::Healed:
      ShowHealth();
      return;
  }
}

void FPSPlayer::AddHealthToPlayer() {
  // Down (the revival offer is up) or switched off (the failure on its way), a kit would be
  // spent from the saved count on nobody.
  if (!gameObject().activeInHierarchy() || hitPoints < 1) {
    Log::Line(LogLevel::Verbose, "first-aid kit not used: the player is ", hitPoints < 1 ? "down" : "switched off");
    return;
  }
  GameManager* gm = GameManager::instance.get();
  std::string clip;
  // Only Used takes a kit off the saved count. At the health cap the kit is kept and just the beep
  // plays, and with no kit the method leaves without a sound.
  switch (vitals_.UseKit(SavedState::Get(savekeys::FirstAidKit))) {
    case PlayerVitals::KitUse::NoKit:
      return;
    case PlayerVitals::KitUse::AtCap:
      if (gm) clip = gm->Pickupbeep;
      break;
    case PlayerVitals::KitUse::Used: {
      Log::Verbose("Health added 100%");
      if (GameObject* at = healthhealeff.get())
        Prefabs::Instantiate("HealthPickuphealEffect", at->transform().position(), at->transform().rotation());
      const int left = kits_.Spend();
      if (gm) gm->PlayHealthSprite();
      ShowHealth();
      Log::Info("the player used a first-aid kit: " + Rounded(hitPoints) + " hit points, " +
                std::to_string(left) + " kits left");
      if (gm) clip = gm->PickupHealth;
      break;
    }
  }
  if (!clip.empty()) AudioSource::PlayClipAtPoint(clip, transform().position(), 0.9f);
  kits_.OfferWhenOut();
}

void FPSPlayer::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Usable")) return;
  // Weapons are looked for first, and a weapon handles its own pickup; only then is the object
  // tried as a health pickup, on itself and then on its parents.
  if (WeaponPickup* gun = other.GetComponentInParent<WeaponPickup>()) {
    if (GameManager* gm = GameManager::instance.get()) gm->PlayGunSprite();
    gun->PickUpItem(&gameObject());
    return;
  }
  HealthPickup* pickup = other.GetComponent<HealthPickup>();
  if (!pickup) pickup = other.GetComponentInParent<HealthPickup>();
  // Destruction is marked first and carried out later, so a second trigger on the same pickup
  // could still arrive here; the check keeps it from counting as two kits.
  if (!pickup || pickup->destroyPending() || pickup->gameObject().destroyPending()) return;
  GameManager* gm = GameManager::instance.get();
  if (gm) gm->PlayHealthSprite();
  const int kits = kits_.PickUp(gm ? gm->HealthBtn.get() : nullptr);
  Log::Info("the player picked up a first-aid kit: " + std::to_string(kits) + " kits");
  pickup->FreePooledObjects();
  GameObject::Destroy(&pickup->gameObject());
}

// Hunger and thirst work alike: vitals_ changes the points, and the label is redrawn only when it
// reports a change.
void FPSPlayer::UpdateHunger(float amount) {
  if (vitals_.ChangeNeed(vitals_.hunger, amount, Now()))
    readout_.ShowHunger(vitals_);
}

void FPSPlayer::UpdateThirst(float amount) {
  if (vitals_.ChangeNeed(vitals_.thirst, amount, Now()))
    readout_.ShowThirst(vitals_);
}

// The passing of time on the vitals: regeneration, hunger and thirst are worked out in one Tick,
// and only the readouts it reports as changed are redrawn. Harm from here flashes in the plain
// PainColor, unlike a blow, which varies it.
void FPSPlayer::Vitals() {
  const PlayerVitals::Changes c = vitals_.Tick(Now(), Time::deltaTime());
  if (c.health) ShowHealth();
  if (c.hunger) readout_.ShowHunger(vitals_);
  if (c.thirst) readout_.ShowThirst(vitals_);
  if (c.hurt) {
    Switch(painFadeObj, true);
    if (PainFade* pain = painFadeComponent.get()) pain->FadeIn(PainColor, 0.75f);
  }
  if (c.fell) Die();
}

// ---------------------------------------------------------------------------------------
// Revival, death

void FPSPlayer::ShowRing(float fill) {
  if (Image* ring = revivalRing_.get()) ring->SetFillAmount(fill);
}

// Counts the offer down once a frame and ends in Do_fail when it runs out. A revival never leaves
// through the loop: increasetext stops the routine from outside.
Routine FPSPlayer::Show_revival() {
  revival_.Open();
  ShowRing(revival_.ringFill());
  double last = Time::unscaledTime();
  for (;;) {
    co_await NextFrame();
    // Unscaled, because the time scale is 0 while the offer is open and scaled time would not
    // advance.
    const double now = Time::unscaledTime();
    // A video counts only if this offer asked for it, so one shown for another reason does not
    // hold the countdown.
    const RevivalOffer::Progress p =
        revival_.Advance(now - last, revival_.videoRequested() && RewardedVideos::videoShowing());
    last = now;
    // A watched video has revived the player before it closes: this one brought nothing.
    if (p.videoClosed) Log::Info("the revival video closed without a reward; the countdown goes on");
    if (p.ranOut) break;
    if (p.stepped) ShowRing(revival_.ringFill());
  }
  Switch(RevivalObj, false);
  Log::Info("the revival offer ran out");
  Do_fail();
}

// Asks for a rewarded video; the revival itself happens in increasetext when the reward arrives.
// With no video to show, the offer stays open and its countdown goes on.
void FPSPlayer::Do_revival() {
  if (!revival_.open()) {
    Log::Info("revive pressed with no revival offer open; nothing happens");
    return;
  }
  if (revival_.videoRequested() && RewardedVideos::videoShowing()) return;  // a second tap while it plays
  // Drops handlers left from an earlier press or another offer, so one reward calls one handler.
  RewardedVideos::removeall_rewardevent();
  // The callback keeps a handle and looks it up when the reward comes, since the player object may
  // be gone by then.
  Ref<FPSPlayer> self(this);
  RewardedVideos::videocomplete_add([self] {
    if (FPSPlayer* p = self.get()) p->increasetext();
  });
  if (RewardedVideos::show_AD_Video()) {
    revival_.VideoStarted();
    Log::Info("the revival countdown waits while the video plays");
  } else {
    Log::Info("no revival video to show; the offer runs out");
  }
}

void FPSPlayer::increasetext() {
  // Too late: the countdown has run out and the failure is under way. Reviving now would
  // raise a player the mission has already switched off.
  if (!revival_.Take()) {
    Log::Info("a revival reward came with no revival offer open; nothing happens");
    return;
  }
  ShowRing(0);
  Switch(RevivalObj, false);
  // Ends Show_revival before it can run out and fail the mission. It ends a timed bullet-time
  // routine as well, which is why DropTimed follows to clear that state.
  StopAllRoutines();
  bulletTime_.DropTimed();
  vitals_.Revive();
  ShowHealth();
  // Undoes the frozen clock and the muted sound that came with the fatal blow.
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  RewardedVideos::removeall_rewardevent();
  Log::Info("the player was revived with " + Rounded(hitPoints) + " hit points");
}

void FPSPlayer::Do_fail() {
  // Must come before the Invoke below: a 2-second wait on scaled time would not pass with the
  // scale at 0.
  Time::SetTimeScale(1);
  AudioListener::SetVolume(1);
  Die();
  if (GameManager* gm = GameManager::instance.get()) gm->fpsweapon_disable();
  Invoke("showfail", 2);
}

void FPSPlayer::showfail() {
  if (GameManager* gm = GameManager::instance.get()) gm->OnFailedAfter(5);
}

// Plays the death itself: voice, halted walker and fade to black. Failing the mission is left to
// the caller, as Do_fail does.
void FPSPlayer::Die() {
  bulletTimeActive = false;
  Walker* walker = FPSWalkerComponent.get();
  PlayVoice(walker && walker->drowning ? dieDrown : die, 1);
  if (walker) {
    walker->ZeroInput();
    walker->cancelSprint = true;
  }
  if (ScreenFade* fade = levelLoadFadeRef.get()) fade->FadeTo(Color::Black(), 1.2f);
  Log::Info("the player died");
}

void FPSPlayer::LiftScreenFade(float seconds) {
  ScreenFade* fade = levelLoadFadeRef.get();
  // A fade that is already clear is left alone, so no new fade is started over it.
  if (!fade || fade->current().a <= 0) return;
  fade->FadeTo(Color::Clear(), seconds);
}

// Readies the player for a restart and loads nothing itself. The restarting flag reaches the
// bullet-time step in SlowMotion, and the held trigger is released so the weapon does not fire on.
void FPSPlayer::RestartMap() {
  Time::SetTimeScale(1);
  if (ScreenFade* fade = levelLoadFadeRef.get()) fade->FadeTo(Color::Black(), 1.2f);
  restarting = true;
  if (Walker* walker = FPSWalkerComponent.get()) {
    walker->ZeroInput();
    walker->cancelSprint = true;
  }
  if (Weapon* w = weapon()) w->StopShooting();
}

// ---------------------------------------------------------------------------------------
// Frame

void FPSPlayer::Update() {
  // The order counts: the clock is settled before the vitals use its delta, and the weapon is
  // raised or lowered before the crosshair reads zoomed. The sights and the camera get zoomed
  // last, once the frame's steps are done with it.
  PlayerInput* in = InputComponent.get();
  if (in && in->menuPress && MainMenuComponent) {
    // ToggleMenu is given the present scale and answers with the one to set, so it runs before
    // either the menu object or the clock is touched.
    const float scale = keys_.ToggleMenu(Time::timeScale());
    MainMenuComponent->SetActive(menuDisplayed);
    Time::SetTimeScale(scale);
  }
  if (in && in->pausePress && pauseHidesCursor) Time::SetTimeScale(keys_.TogglePause(Time::timeScale()));
  SlowMotion();
  if (Ironsights* sights = IronsightsComponent.get()) raise_.SetMode(sights->zoomMode);
  Vitals();
  RaiseWeapon();
  UpdateHitmarker();
  UpdateCrosshair();
  Use();
  if (in) pickUpBtnState = !in->useHold;
  if (Ironsights* sights = IronsightsComponent.get()) sights->zoomed = zoomed;
  if (CameraController* cc = CameraControlComponent.get()) cc->zoomed = zoomed;
}

// Handles the button, then lets bulletTime_ move the time scale. Sounds follow the scale through
// their pitch, so at 0.5 they play at half pitch. When the step does not apply, the time scale and
// the fixed step stay as others set them.
void FPSPlayer::SlowMotion() {
  if (!allowBulletTime) return;
  PlayerInput* in = InputComponent.get();
  Walker* walker = FPSWalkerComponent.get();
  if (in && in->bulletTimePress) {
    const float pace = bulletTime_.Toggle();
    if (walker) walker->moveSpeedMult = pace;
    Log::Info(bulletTimeActive ? "the player starts bullet time" : "the player ends bullet time");
  }
  const float scale = Time::timeScale();
  if (AudioSource* a = otherfx.get()) a->SetPitch(scale);
  if (AudioSource* a = hitmarkfx.get()) a->SetPitch(scale);
  const BulletTime::Step step = bulletTime_.Advance(scale, Time::deltaTime(), restarting);
  if (!step.applies) return;
  // The physics step is changed along with the time scale, so that physics keeps pace with slowed
  // time.
  Application::Current().clock().SetFixedDeltaTime(step.fixedStep);
  if (step.enterFx) PlayVoice(enterBulletTimeFx, 1);
  if (step.exitFx) {
    PlayVoice(exitBulletTimeFx, 1);
    if (walker) walker->moveSpeedMult = 1;
  }
  Time::SetTimeScale(step.timeScale);
}

void FPSPlayer::ActivateBulletTime(float duration) {
  if (bulletTime_.StartTimed(Time::time(), duration)) StartRoutine(BulletTimeFor(), "ActivateBulletTime");
}

// Checks every 0.1 seconds of scaled time whether the timed spell still runs, and ends with it.
// ActivateBulletTime starts it only when StartTimed says so.
Routine FPSPlayer::BulletTimeFor() {
  while (bulletTime_.TimedRunning(Time::time())) co_await WaitSeconds(0.1);
}

void FPSPlayer::RaiseWeapon() {
  PlayerInput* in = InputComponent.get();
  const bool held = in && in->zoomHold;
  // Letting go of the button clears the mark left by a block, so the next press can raise the
  // weapon again.
  if (!held) blockState = false;
  Weapon* w = weapon();
  Walker* walker = FPSWalkerComponent.get();
  Ironsights* sights = IronsightsComponent.get();
  // Raising needs the button held and a weapon that can zoom, and is refused after a block, while
  // reloading, when moving prone or while the weapon is hidden. A missing walker or sights
  // component forbids nothing.
  const bool canRaise = held && w && w->canZoom && !blockState && !(sights && sights->reloading) &&
                        !(walker && (walker->proneMove || walker->hideWeapon));
  raise_.Update(canRaise, walker && walker->proneMove, Now(), Time::timeScale());
}

// Only notes the time of the hit; the marker and its sound come from UpdateHitmarker in the next
// Update.
void FPSPlayer::UpdateHitTime() { crosshair_.Hit(Now()); }

void FPSPlayer::UpdateHitmarker() {
  Weapon* w = weapon();
  // UpdateMarker stands first in the condition so that the marker is kept up to date even when
  // there is no sound to play.
  if (crosshair_.UpdateMarker(Now(), w && w->isMelee()) && !hitMarker.empty() && hitmarkfx)
    hitmarkfx->PlayOneShot(hitMarker, 1);
}

void FPSPlayer::UpdateReticle(int reticleType) { crosshair_.ShowReticle(reticleType); }

void FPSPlayer::UpdateCrosshair() {
  Weapon* w = weapon();
  if (!w) return;
  const float now = Now();
  // Starts from what the weapon says of itself and adds what only the rest of the rig knows.
  // Reloading counts if either the weapon or the sights report it.
  Crosshair::Sight sight = Crosshair::Of(*w, now);
  CameraController* cc = CameraControlComponent.get();
  WeaponPivot* pivot = WeaponPivotComponent.get();
  Ironsights* sights = IronsightsComponent.get();
  sight.reloading = sight.reloading || (sights && sights->reloading);
  sight.raised = zoomed;
  sight.loweredAt = zoomStopTime;
  sight.thirdPerson = cc && cc->thirdPersonActive;
  sight.deadzoneZooming = pivot && pivot->deadzoneZooming;
  sight.deadzoneLooking = pivot && pivot->deadzoneLooking;
  sight.swayLeading = pivot && pivot->swayLeadingMode;
  crosshair_.Update(sight, now);
}

Vector3 FPSPlayer::lookOrigin() const {
  return mainCamTransform ? mainCamTransform->transform().position() : transform().position();
}

// The weapon's own look direction wins over the camera's, scaled to length 1: (0, 0, 2) gives (0,
// 0, 1). A vector of almost no length has no direction to scale, so the camera, or failing that
// the player, decides.
Vector3 FPSPlayer::lookDirection() const {
  if (Weapon* w = weapon()) {
    const float l = glm::length(w->weaponLookDirection);
    if (l > 0.0001f) return w->weaponLookDirection / l;
  }
  return mainCamTransform ? mainCamTransform->transform().forward() : transform().forward();
}

// Third person looks from in front of the camera, along it.
bool FPSPlayer::UseRay(RaycastHit& out, float distance) const {
  Vector3 origin = lookOrigin();
  Vector3 dir = lookDirection();
  CameraController* cc = CameraControlComponent.get();
  if (cc && cc->thirdPersonActive && mainCamTransform) {
    const Transform& cam = mainCamTransform->transform();
    dir = cam.forward();
    // With a currentDistance of 3 and a zoomDistance of 1 the ray starts 4 units ahead of the
    // camera, so what lies between the camera and that point cannot be used.
    origin = cam.position() + dir * (cc->currentDistance + cc->zoomDistance);
  }
  return UseAction::Reach(origin, dir, distance, rayMask, out);
}

// Notes presses and releases, then decides what the object in view means. Busy hands or an empty
// view end the step early; otherwise a usable object comes first, then a companion who takes
// orders. Each branch sets the reticle, and canBackstab is refreshed or cleared on the way.
void FPSPlayer::Use() {
  PlayerInput* in = InputComponent.get();
  Weapon* w = weapon();
  Walker* walker = FPSWalkerComponent.get();
  WeaponSet* set = PlayerWeaponsComponent.get();
  if (!in || !w) return;
  const float now = Now();
  const float reach = reachDistance + (walker ? walker->playerHeightMod : 0);
  if (in->usePress) {
    RaycastHit h;
    // The press is recorded with the collider in view, or null, even if the hands turn out to be
    // busy below.
    use_.Press(now, UseRay(h, reach) ? h.collider : nullptr);
  }
  if (in->usePressUp) use_.Release(now);

  UseAction::Hands hands{w->reloading, set && set->switching, w->lastReloadStep, walker && walker->holdingObject,
                           walker && walker->canRun && walker->inputY > 0 && in->sprintHold,
                           walker ? walker->sprintStopTime : 0};
  if (UseAction::Busy(hands, now)) {
    canBackstab = false;
    if (crosshairTextureState != 0) UpdateReticle(1);
    return;
  }
  if (!UseRay(hit, reach)) {
    canBackstab = false;
    if (crosshairTextureState != 0) UpdateReticle(1);
    NpcRegistry* npcs = NPCRegistryComponent.get();
    // With nothing in reach, a press can send the followers to a point up to 500 units away. The
    // mask 1 << 0 lets only layer 0 stop this ray, and MaySendFollowers limits how often the order
    // is given.
    if (in->usePress && npcs && use_.MaySendFollowers(now) &&
        Physics::Raycast(lookOrigin(), lookDirection(), hit2, 500, 1 << 0)) {
      use_.FollowersSent(now);
      CompanionOrders::SendFollowers(*npcs, hit2.point);
      Log::Info("the player sends the followers to a point");
    }
    return;
  }
  GameObject& target = *hit.gameObject;
  // Only objects on the character layer are searched for an AI; for anything else ai is null, and
  // CanBackstab is asked with that null.
  EnemyAI* ai = target.layer() == kCharacterLayer ? target.GetComponentInParent<EnemyAI>() : nullptr;
  AIComponent = ai;
  canBackstab = CompanionOrders::CanBackstab(ai, w->isMelee());

  if (target.CompareTag("Usable")) {
    if (use_.QuickUse(now, hit.collider)) {
      Log::Info("the player uses '" + target.name() + "'");
      // Both messages go up through the parents, so a pickup and an object to be switched on are
      // used in the same way, each answering the message it knows.
      target.SendMessageUpwards("PickUpItem", &gameObject());
      target.SendMessageUpwards("ActivateObject");
      if (walker) walker->cancelSprint = true;
      use_.Used();
      return;
    }
    ShowUsable(target);
    return;
  }
  if (ai && CompanionOrders::Answers(*ai)) {
    pickupTex = pickupReticle;
    UpdateReticle(0);
    // Toggle is called inside the log's argument, so removing the log line would remove the order
    // itself.
    if (in->usePress)
      Log::Info("the player tells '" + ai->gameObject().name() +
                (CompanionOrders::Toggle(*ai) ? "' to follow" : "' to stay"));
    return;
  }
  if (crosshairTextureState != 0) UpdateReticle(1);
}

// A health pickup is the game's: the kit knows the weapon and ammunition ones.
void FPSPlayer::ShowUsable(const GameObject& target) {
  // What Inspect recognises as a weapon keeps its answer; anything else with a health pickup on it
  // or above it is replaced by a plain entry carrying that pickup's reticle.
  UseAction::Pickup seen = UseAction::Inspect(target, PlayerWeaponsComponent.get());
  if (!seen.weapon)
    if (const HealthPickup* health = target.GetComponentInParent<HealthPickup>()) seen = {false, false, false, health->healthPickupReticle};
  pickupTex = use_.SpriteFor(seen);
  UpdateReticle(0);
}

// ---------------------------------------------------------------------------------------
// Late frame

void FPSPlayer::LateUpdate() {
  // The crosshair's point is taken before the automatic fire works the trigger, and is then handed
  // to the crosshair's own late step.
  const Vector3 at = CrosshairPoint();
  AutoFire();
  Walker* walker = FPSWalkerComponent.get();
  crosshair_.LateFrame(at, walker && walker->moving);
}

Vector3 FPSPlayer::ToViewport(const Vector3& world) const {
  // Without a camera the answer is the middle of the screen. The aspect comes from the screen,
  // 1920 by 1080 giving about 1.78, and 16:9 stands in when the height is 0, which could not be
  // divided by.
  if (!mainCamTransform) return {0.5f, 0.5f, 0};
  const Camera* camera = mainCamTransform->GetComponent<Camera>();
  const Vector2 screen = UI::screenSize();
  return Crosshair::ToViewport(mainCamTransform->transform(), camera ? camera->fieldOfView : Camera::kDefaultFieldOfView,
                               screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f, world);
}

// Where the aim lands, when the look or the scene asks the crosshair to follow it.
Vector3 FPSPlayer::CrosshairPoint() const {
  Weapon* w = weapon();
  const bool dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
  if (!(dzAiming || raycastCrosshair) || !w || w->unarmed) return {0.5f, 0.5f, 0};
  RaycastHit h;
  if (Physics::Raycast(lookOrigin(), lookDirection(), h, 100, rayMask)) return ToViewport(h.point);
  // With nothing hit within 100 units, a point 200 units ahead of the weapon's origin stands in,
  // so the crosshair still follows the weapon's direction.
  if (WeaponPivotComponent) return ToViewport(w->origin + WeaponPivotComponent->transform().forward() * 200.0f);
  return {0.5f, 0.5f, 0};
}

void FPSPlayer::SetAutoShooting(bool on) { autoTrigger_.Switch(on, InputComponent.get()); }

void FPSPlayer::AutoFire() {
  PlayerInput* in = InputComponent.get();
  if (!autoTrigger_.on() || !in) return;
  RaycastHit h;
  // Aim is called with null when the ray finds nothing, so the trigger hears of a lost target as
  // well as a found one. The log reads the hit object, which counts on Aim answering true only
  // when it was given one.
  const bool seen = Physics::Raycast(lookOrigin(), lookDirection(), h, AutoTrigger::kRange, rayMask);
  // Which body part the trigger held on is for whoever debugs the aim, not the story.
  if (autoTrigger_.Aim(*in, seen ? h.gameObject : nullptr))
    Log::Line(LogLevel::Verbose, "automatic fire at '", h.gameObject->name(), "'");
}
