#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "game/mission/AimSensitivity.h"
#include "game/mission/CampaignIntro.h"
#include "game/mission/LeaveGuard.h"
#include "game/mission/MissionExit.h"
#include "game/mission/MissionEnd.h"
#include "game/mission/Taunts.h"
#include "kit/weapons/HeldWeapon.h"
#include "kit/weapons/WeaponHud.h"
#include "kit/weapons/WeaponListener.h"

namespace eng {
class AudioClip;
class AudioSource;
class Image;
class Slider;
class Text;
}  // namespace eng
class Weapon;
class WeaponSet;

// The one controller of a mission in a gameplay scene: prepares the scene for the play
// mode, owns the in-level interface layers, pauses and resumes, runs success and failure
// with their jingles, analytics and progress, and leaves the scene through the loading
// countdown. Lives on the object tagged "GameManger".
//
// It also watches the weapon in hand (the out-of-ammunition panel, reloads, restocks), runs
// the reload bar and the grenade counter the weapons report to, and calls in air support.
class GameManager : public eng::Component, public WeaponListener {
  ENG_COMPONENT(GameManager)
  // The weapon side of the HUD, the taunts, the sensitivity slider and the weapon in hand;
  // declared first, as the scene-facing names below alias their fields.
  WeaponHud hud_;
  Taunts taunts_;
  AimSensitivity sensitivity_;
  HeldWeapon held_;

 public:
  static inline eng::Ref<GameManager> instance;

  // Interface layers.
  eng::Ref<eng::GameObject> UiCanvas, pausedbt, gameplay, gamecontrol, Pausedpanel, Timeuppanel,
      Missionpanel, Sucesspanel, Failedpanel, Loading, ad_loading, LP_Native, GunsCanvas, CF2PaneL;
  // Labels.
  // MissionStatement carries a Typing for typed texts.
  eng::Ref<eng::Text> loading_Text, GrenadeCount, MissionStatement, TotalEnemyCount;
  eng::Ref<eng::Text>& Slidervalue = sensitivity_.label;
  // First-person rig; FpsCanvas and AnimCamera may be absent.
  eng::Ref<eng::GameObject> FpsCamera, Fpsplayer, Fpsweapon, FpsEffects, FpsCanvas, AnimCamera;
  eng::Ref<eng::GameObject> crosshairUiObj;
  // The first-aid button; the player makes it usable when kits come in.
  eng::Ref<eng::GameObject> HealthBtn;
  // Objects the objectives switch.
  eng::Ref<eng::GameObject> Joystick, RunBtn, GrenadeHand, Grenadeimage, GrenadeBtn;
  // Mode object sets and ambient effects.
  std::vector<eng::Ref<eng::GameObject>> StoryModeObj, NormalLevelObj, SurvivalSceneObj, Effect;
  // Result signs and sounds.
  eng::Ref<eng::GameObject> VictorySign, DefeatSign;
  eng::Ref<eng::AudioSource> Source;
  std::string Victory, Defeat, btsound, Explosion, Pickupbeep, PickupHealth;
  std::vector<std::string> MissionCompleteSound, MissionFailSound, ReadySound;
  std::vector<std::string>& MockingSound = taunts_.sounds;
  // Banner: the scenes' names for the taunts' image, sprites and voice lines.
  eng::Ref<eng::Image>& MockingImage = taunts_.image;
  std::vector<std::string>& MockingSprite = taunts_.sprites;
  std::string &Health = taunts_.healthSprite, &Gun = taunts_.gunSprite;
  // Sensitivity.
  eng::Ref<eng::Slider>& Slidder = sensitivity_.slider;
  float &Temp = sensitivity_.multiplier, &Temp2 = sensitivity_.shown;
  // Weapon side: the out-of-ammunition panel, the reload bar and its clips, the grenade
  // counter (GrenadeBtn has the children "Count" and "VideoAdNade") and air support.
  eng::Ref<eng::GameObject> ReloadGunPanel, jets, ASbtn;
  eng::Ref<eng::Image> ReloadBackgroud, Reloadforeground;
  std::vector<std::string> ReloadingSound;
  int& TotalGrenades = hud_.grenades;
  // The weapon in hand, refreshed every frame (null until the weapon set is found).
  Weapon*& currentWeapon = held_.weapon;
  // The panel has been raised for the current empty spell.
  bool& wasOutOfAmmo = hud_.outOfAmmoRaised;
  static constexpr float kJetsSeconds = 15;
  static constexpr int kGrenadeRefill = 3;
  // Starts a campaign level straight from the scene (a development switch).
  bool TestingCarrerMode = false;
  int TestingCarrerIndex = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  // Controls.
  void OnPause();
  void OnResume();
  void OnRestart();
  void OnMainMenu();
  void OnNext();
  void OnMissionStart();
  void showMissionDescription();
  void SliderValueFunction();
  void OnGunSelection();
  void OnTimesup();

  // Called by the objectives, the spawner, the clock and the player.
  void OnSucessAfter(float settime);
  void OnFailedAfter(float settime);
  // The level clock has run out: the mission is lost from this moment, although the clock
  // asks for the failure sequence (OnFailedAfter) only a few seconds later.
  void TimeRanOut();
  void fpsweapon_disable();
  void OffFpsObjects();
  void OnFpsObjects();
  void ClearGamePlayUI();
  void ShowGamePlayUI();
  void PlayExplosionSound();
  // Scene events: the player's shown health percentage back to 100.
  void healthimp();
  void PlayHealthSprite();
  void PlayGunSprite();
  void PlayMockingSounds();
  void PlayMockingSoundsNumerical();

  // The weapon in hand.
  void UpdateCurrentWeapon();
  void CheckAmmo();
  void ReloadCurrentWeapon();
  void AddAmmoToCurrentWeapon(int amount);
  void RestockCurrentWeapon();
  void GiveFullAmmo();
  void CloseReloadAmmoPanel();
  void PlayReloadingSounds(float reloadtime);
  void offReloading();
  // Grenades and air support.
  void GrenadeThrown();
  void AdVideogenerade();
  void updatetotalGrenade();
  void Startchk();
  void AirSupport();
  void OffJets();
  WeaponSet* weaponSet() const;

  // What the weapons report.
  void ReloadStarted(float reloadTime) override { PlayReloadingSounds(reloadTime); }
  void ReloadEnded() override { offReloading(); }
  void GrenadeThrowStarted() override { GrenadeThrown(); }

  // Delayed-call targets.
  void EnableTargetScript();
  void TurnOnGamePlaysound();
  void play_victory();
  void play_defeat();
  void OnSucess();
  void OnFailed();
  void playmks();
  void playmksfirst();

  // How the mission ends: the first of success and failure to be decided wins, and time
  // running out decides failure.
  using Ending = MissionEnd::Ending;
  Ending ending() const { return end_.ending(); }

 private:
  eng::Routine startAnimation();
  void IntroStep(const CampaignIntro::Step& step);
  eng::Routine ResumeBtnFunction();
  LoadingCountdown::Layers Layers() const;
  static void OfferInterstitial();
  // The countdown, then the scene; `routine` names it as the control's own routine.
  void Leave(MissionExit::Destination to, const char* routine);
  eng::Routine gpadstart();
  void PlayRandom(const std::vector<std::string>& clips);
  void PlayOnce(const std::string& clip);
  void SetRig(bool on);
  void SetCrosshair(bool on);
  eng::AudioSource* Audio();
  void SendLevelEvent(const char* campaignPrefix, const char* arcadePrefix);
  void LiftScreenFade(float seconds);

  void BackKey();
  eng::InputButton backKey_{};
  // The player's weapon set (through its vitals, else under Fpsweapon), found once it is
  // there, with this as its listener.
  WeaponSet* FindWeaponSet();
  // currentWeapon, or null (and cleared) once its object is gone.
  Weapon* Current();

  eng::Ref<WeaponSet> weaponSet_;
  bool airSupportUsed_ = false;

  MissionEnd end_;
  LeaveGuard guard_;
};
