/*
 * Takes a mission from scene start to scene exit. Start switches on the objects of the play mode
 * and wires the HUD, and Update then polls the back key and the weapon in hand, while buttons,
 * objectives and delayed calls come in through the methods registered by name. An ending takes two
 * steps: OnSucessAfter or OnFailedAfter has end_ decide it, then schedules the sign and the result
 * panel. Resuming and leaving must first pass guard_, and the global time scale is shared by
 * nearly all of these paths, so each one sets the value it needs.
 */
#include "game/mission/GameManager.h"


#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/Adscaller.h"
#include "game/ads/RewardedVideos.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/mission/Banners.h"
#include "game/mission/CampaignIntro.h"
#include "game/mission/EnemyAiTarget.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/TimeController.h"
#include "game/presentation/Typing.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelProgress.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/LoadingCountdown.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/MissionEvents.h"
#include "game/shared/Pick.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"

using namespace eng;

// The delayed calls below pass these same strings to Invoke ("OnSucess", "OffJets", "playmks" and
// others). Renaming a method therefore means changing its string here and at each Invoke together.
ENG_DEFINE_COMPONENT(GameManager, Component) {
  c.Method("OnPause", &GameManager::OnPause);
  c.Method("OnResume", &GameManager::OnResume);
  c.Method("OnRestart", &GameManager::OnRestart);
  c.Method("OnMainMenu", &GameManager::OnMainMenu);
  c.Method("OnNext", &GameManager::OnNext);
  c.Method("OnMissionStart", &GameManager::OnMissionStart);
  c.Method("showMissionDescription", &GameManager::showMissionDescription);
  c.Method("SliderValueFunction", &GameManager::SliderValueFunction);
  c.Method("OnGunSelection", &GameManager::OnGunSelection);
  c.Method("OnTimesup", &GameManager::OnTimesup);
  c.Method("OnSucessAfter", &GameManager::OnSucessAfter);
  c.Method("OnFailedAfter", &GameManager::OnFailedAfter);
  c.Method("fpsweapon_disable", &GameManager::fpsweapon_disable);
  c.Method("OffFpsObjects", &GameManager::OffFpsObjects);
  c.Method("OnFpsObjects", &GameManager::OnFpsObjects);
  c.Method("ClearGamePlayUI", &GameManager::ClearGamePlayUI);
  c.Method("ShowGamePlayUI", &GameManager::ShowGamePlayUI);
  c.Method("PlayExplosionSound", &GameManager::PlayExplosionSound);
  c.Method("healthimp", &GameManager::healthimp);
  c.Method("PlayHealthSprite", &GameManager::PlayHealthSprite);
  c.Method("PlayGunSprite", &GameManager::PlayGunSprite);
  c.Method("PlayMockingSounds", &GameManager::PlayMockingSounds);
  c.Method("PlayMockingSoundsNumerical", &GameManager::PlayMockingSoundsNumerical);
  c.Method("EnableTargetScript", &GameManager::EnableTargetScript);
  c.Method("TurnOnGamePlaysound", &GameManager::TurnOnGamePlaysound);
  c.Method("play_victory", &GameManager::play_victory);
  c.Method("play_defeat", &GameManager::play_defeat);
  c.Method("OnSucess", &GameManager::OnSucess);
  c.Method("OnFailed", &GameManager::OnFailed);
  c.Method("playmks", &GameManager::playmks);
  c.Method("playmksfirst", &GameManager::playmksfirst);
  c.Method("UpdateCurrentWeapon", &GameManager::UpdateCurrentWeapon);
  c.Method("CheckAmmo", &GameManager::CheckAmmo);
  c.Method("ReloadCurrentWeapon", &GameManager::ReloadCurrentWeapon);
  c.Method("AddAmmoToCurrentWeapon", &GameManager::AddAmmoToCurrentWeapon);
  c.Method("RestockCurrentWeapon", &GameManager::RestockCurrentWeapon);
  c.Method("GiveFullAmmo", &GameManager::GiveFullAmmo);
  c.Method("CloseReloadAmmoPanel", &GameManager::CloseReloadAmmoPanel);
  c.Method("PlayReloadingSounds", &GameManager::PlayReloadingSounds);
  c.Method("offReloading", &GameManager::offReloading);
  c.Method("GrenadeThrown", &GameManager::GrenadeThrown);
  c.Method("AdVideogenerade", &GameManager::AdVideogenerade);
  c.Method("updatetotalGrenade", &GameManager::updatetotalGrenade);
  c.Method("Startchk", &GameManager::Startchk);
  c.Method("AirSupport", &GameManager::AirSupport);
  c.Method("OffJets", &GameManager::OffJets);
}

// Several of these members are references into the helper objects: Slidervalue is
// sensitivity_.label, TotalGrenades is hud_.grenades and MockingSound is taunts_.sounds. A value
// the visitor writes here lands directly in the helper, with no copying step afterwards.
void GameManager::Visit(FieldVisitor& v) {
  v.Field("UiCanvas", UiCanvas);
  v.Field("pausedbt", pausedbt);
  v.Field("gameplay", gameplay);
  v.Field("gamecontrol", gamecontrol);
  v.Field("Pausedpanel", Pausedpanel);
  v.Field("Timeuppanel", Timeuppanel);
  v.Field("Missionpanel", Missionpanel);
  v.Field("Sucesspanel", Sucesspanel);
  v.Field("Failedpanel", Failedpanel);
  v.Field("Loading", Loading);
  v.Field("ad_loading", ad_loading);
  v.Field("LP_Native", LP_Native);
  v.Field("GunsCanvas", GunsCanvas);
  v.Field("CF2PaneL", CF2PaneL);
  v.Field("loading_Text", loading_Text);
  v.Field("Slidervalue", Slidervalue);
  v.Field("GrenadeCount", GrenadeCount);
  v.Field("MissionStatement", MissionStatement);
  v.Field("TotalEnemyCount", TotalEnemyCount);
  v.Field("FpsCamera", FpsCamera);
  v.Field("Fpsplayer", Fpsplayer);
  v.Field("Fpsweapon", Fpsweapon);
  v.Field("FpsEffects", FpsEffects);
  v.Field("FpsCanvas", FpsCanvas);
  v.Field("AnimCamera", AnimCamera);
  v.Field("crosshairUiObj", crosshairUiObj);
  v.Field("HealthBtn", HealthBtn);
  v.Field("Joystick", Joystick);
  v.Field("RunBtn", RunBtn);
  v.Field("GrenadeHand", GrenadeHand);
  v.Field("Grenadeimage", Grenadeimage);
  v.Field("GrenadeBtn", GrenadeBtn);
  v.Field("StoryModeObj", StoryModeObj);
  v.Field("NormalLevelObj", NormalLevelObj);
  v.Field("SurvivalSceneObj", SurvivalSceneObj);
  v.Field("Effect", Effect);
  v.Field("VictorySign", VictorySign);
  v.Field("DefeatSign", DefeatSign);
  v.Field("Source", Source);
  v.Field("Victory", Victory);
  v.Field("Defeat", Defeat);
  v.Field("btsound", btsound);
  v.Field("Explosion", Explosion);
  v.Field("Pickupbeep", Pickupbeep);
  v.Field("PickupHealth", PickupHealth);
  v.Field("MissionCompleteSound", MissionCompleteSound);
  v.Field("MissionFailSound", MissionFailSound);
  v.Field("ReadySound", ReadySound);
  v.Field("MockingSound", MockingSound);
  v.Field("MockingImage", MockingImage);
  v.Field("MockingSprite", MockingSprite);
  v.Field("Health", Health);
  v.Field("Gun", Gun);
  v.Field("Slidder", Slidder);
  v.Field("TotalGrenades", TotalGrenades);
  v.Field("ReloadGunPanel", ReloadGunPanel);
  v.Field("ReloadBackgroud", ReloadBackgroud);
  v.Field("Reloadforeground", Reloadforeground);
  v.Field("ReloadingSound", ReloadingSound);
  v.Field("jets", jets);
  v.Field("ASbtn", ASbtn);
  v.Field("TestingCarrerMode", TestingCarrerMode);
  v.Field("TestingCarrerIndex", TestingCarrerIndex);
}

namespace {

constexpr auto Switch = &SceneObjects::Switch;
constexpr auto SwitchAll = &SceneObjects::SwitchAll;
// Real seconds the black of a death takes to lift once the mission is lost: done before
// the defeat sign comes in.
constexpr float kFadeBackSeconds = 0.8f;

bool Arcade() { return PlayModes::Current() == PlayMode::Arcade; }

}  // namespace

AudioSource* GameManager::Audio() { return gameObject().GetComponent<AudioSource>(); }

void GameManager::PlayOnce(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioSource* a = Audio()) a->PlayOneShot(clip);
}

// A null pick means there is nothing to play, so a sound list may be left empty in a scene.
void GameManager::PlayRandom(const std::vector<std::string>& clips) {
  if (const std::string* clip = Pick::From(clips)) PlayOnce(*clip);
}

void GameManager::Awake() {
  backKey_ = Input::ButtonId("Escape");
  // The first manager to wake keeps the shared reference; a second one leaves it alone, and
  // OnDestroy clears it only for its holder.
  if (!instance) instance = this;
  if (TestingCarrerMode) {
    // The test switch sets the mode and level here so that they are in place when Start chooses
    // the intro and sends the level event.
    LevelSelectionScript::StoryMode = true;
    LevelManegs::Levelindex = TestingCarrerIndex;
  }
}

void GameManager::Start() {
  // Pausing, the mission description and a lost mission all set the global scale to 0, so a new
  // mission must not rely on the value it finds.
  Time::SetTimeScale(1);
  switch (PlayModes::Current()) {
    case PlayMode::Arcade:
      SwitchAll(NormalLevelObj, true);
      Invoke("EnableTargetScript", 0.5f);
      break;
    case PlayMode::Survival:
      SwitchAll(SurvivalSceneObj, true);
      break;
    case PlayMode::Campaign:
      StartRoutine(startAnimation(), "startAnimation");
      SwitchAll(StoryModeObj, true);
      break;
  }
  SendLevelEvent("ZPW2_CMGP_", "ZPW2_ARGP_");
  // At most one of the ambient effects is switched on for a mission; an empty list leaves them as
  // the scene has them.
  if (const Ref<GameObject>* effect = Pick::From(Effect)) Switch(*effect, true);
  sensitivity_.Attach();
  Invoke("TurnOnGamePlaysound", 0.7f);
  // TotalGrenades is the HUD's own counter under another name, so it has to be corrected before
  // hud_.Attach runs.
  if (TotalGrenades < 0) {
    Log::Line(LogLevel::Warning, "GameManager: TotalGrenades ", TotalGrenades, " is negative; using 0");
    TotalGrenades = 0;
  }
  // The last two parts, the grenade counter and its offer, start empty and are filled below only
  // if the button has the matching children. The braces follow the order in which Parts declares
  // its members.
  WeaponHud::Parts hud{ReloadGunPanel, ReloadBackgroud, Reloadforeground, GrenadeCount, {}, {}};
  if (GrenadeBtn) {
    Transform* count = GrenadeBtn->transform().Find("Count");
    Transform* offer = GrenadeBtn->transform().Find("VideoAdNade");
    if (count) hud.grenadeCounter = &count->gameObject();
    if (offer) hud.grenadeOffer = &offer->gameObject();
    if (!count || !offer)
      Log::Line(LogLevel::Warning, "GameManager: the grenade button '", GrenadeBtn->name(),
                "' lacks its \"Count\" or \"VideoAdNade\" child; the video offer will not show");
  }
  hud_.Attach(std::move(hud));
  // A first attempt only: if the player has no weapon set yet, UpdateCurrentWeapon goes on looking
  // during play.
  FindWeaponSet();
}

// Only Arcade takes the second prefix, so a Survival mission is reported under the campaign one,
// with the same level index.
void GameManager::SendLevelEvent(const char* campaignPrefix, const char* arcadePrefix) {
  AnalyticsEvents::SendGated(
      AnalyticsEvents::LevelEvent(Arcade() ? arcadePrefix : campaignPrefix, LevelManegs::Levelindex));
}

void GameManager::EnableTargetScript() {
  // Only a scene built for the enemy AI carries a target on its camera; without one no AI
  // controller is expected and there is nothing to say.
  EnemyAiTarget* target = FpsCamera ? FpsCamera->GetComponent<EnemyAiTarget>() : nullptr;
  if (!target) return;
  if (!target->ControllerPresent()) {
    Log::Line(LogLevel::Error, "EnableTargetScript: the scene has no ", target->ControllerName(),
              "; the player is not made a target");
    return;
  }
  // Reached only when the camera carries a target and the scene has its controller; otherwise the
  // component keeps the state it was given in the scene.
  target->SetEnabled(true);
}

void GameManager::TurnOnGamePlaysound() {
  // The ready sound belongs to the first arcade level alone, index 0; other levels and modes start
  // without it.
  if (Arcade() && LevelManegs::Levelindex == 0) PlayRandom(ReadySound);
}

void GameManager::SetCrosshair(bool on) { Switch(crosshairUiObj, on); }

// Walks the level's steps in list order. A Wait suspends the routine for its seconds and any other
// step is carried out at once, so a list of RigOff, Wait 2, RigOn keeps the rig off for two
// seconds. A step that does not apply is skipped whole, and a skipped Wait costs no time.
Routine GameManager::startAnimation() {
  for (const CampaignIntro::Step& step : CampaignIntro::For(LevelManegs::Levelindex)) {
    if (!CampaignIntro::Applies(step, static_cast<bool>(AnimCamera))) continue;
    if (step.action == CampaignIntro::Action::Wait) co_await WaitSeconds(step.seconds);
    else IntroStep(step);
  }
}

void GameManager::IntroStep(const CampaignIntro::Step& step) {
  using A = CampaignIntro::Action;
  switch (step.action) {
    case A::RigOff:
    case A::RigOn:
      // Paired actions share a case and take the switch value from the comparison: RigOff gives
      // false, RigOn gives true. The camera and crosshair pairs work the same way.
      SetRig(step.action == A::RigOn);
      break;
    case A::CameraOff:
    case A::CameraOn:
      Switch(AnimCamera, step.action == A::CameraOn);
      break;
    case A::CameraShot:
      if (AnimCamera)
        if (auto* animator = AnimCamera->GetComponent<Animator>()) animator->SetTrigger(step.text);
      break;
    case A::CrosshairOff:
    case A::CrosshairOn:
      SetCrosshair(step.action == A::CrosshairOn);
      break;
    case A::TouchControlsOff:
      Switch(CF2PaneL, false);
      break;
    case A::AutoFireOff:
      // This goes into the saved settings rather than an object of the scene, so nothing here puts
      // it back when the intro ends.
      SavedState::Set(savekeys::AutoShootingValue, 0);
      break;
    case A::KeepControls:
      Log::Info("no intro camera in this scene: the player keeps the controls");
      break;
    case A::Statement:
      if (MissionStatement) {
        MissionStatement->SetText(step.text);
        MissionStatement->SetColor(Color::White());
      }
      break;
    case A::TypedStatement:
      if (MissionStatement)
        if (auto* typing = MissionStatement->gameObject().GetComponent<Typing>())
          typing->Typer(step.text, static_cast<float>(step.seconds));
      break;
    case A::Wait:  // the routine waits
      break;
  }
}

void GameManager::SetRig(bool on) {
  // The list holds pointers so that the members themselves are passed on without copying the
  // references. AnimCamera is left out on purpose of the intro steps, which switch it separately
  // from the rig.
  for (auto* o : {&Fpsplayer, &FpsEffects, &FpsCamera, &Fpsweapon, &FpsCanvas, &CF2PaneL}) Switch(*o, on);
}

void GameManager::OffFpsObjects() { SetRig(false); }
void GameManager::OnFpsObjects() { SetRig(true); }

void GameManager::fpsweapon_disable() { Switch(Fpsweapon, false); }

void GameManager::ClearGamePlayUI() { SwitchAll({pausedbt, gameplay, gamecontrol}, false); }
void GameManager::ShowGamePlayUI() { SwitchAll({pausedbt, gameplay, gamecontrol}, true); }

// OnResume undoes the time scale at once, while ResumeBtnFunction brings back the panels and
// controls after its countdown. A layer hidden here needs its counterpart there.
void GameManager::OnPause() {
  if (Adscaller::instance) Adscaller::instance->on_exit_AD();
  Switch(UiCanvas, false);
  ClearGamePlayUI();
  Switch(Pausedpanel, true);
  PlayOnce(btsound);
  Time::SetTimeScale(0);
  Log::Info("paused");
}

void GameManager::OnResume() {
  // A refusal by the guard leaves everything as it was, so a repeated press does not start a
  // second countdown over the first.
  if (!guard_.Begin("OnResume", LeaveGuard::Kind::Resume)) return;
  PlayOnce(btsound);
  Time::SetTimeScale(1);
  StartRoutine(ResumeBtnFunction(), "ResumeBtnFunction");
}

Routine GameManager::ResumeBtnFunction() {
  Switch(Pausedpanel, false);
  co_await LoadingCountdown::Run(Layers(), OfferInterstitial);
  Switch(Loading, false);
  ShowGamePlayUI();
  Switch(UiCanvas, true);
  // Closes the resume that Begin opened in OnResume. It comes last, so the guard hears of the end
  // only when the controls are back on screen.
  guard_.Resumed();
  Log::Info("resumed");
}

void GameManager::showMissionDescription() {
  // Play stays frozen until OnMissionStart hides the panel and sets the scale back to 1.
  Time::SetTimeScale(0);
  Switch(Missionpanel, true);
}

void GameManager::OnMissionStart() {
  PlayOnce(btsound);
  Switch(Missionpanel, false);
  ShowGamePlayUI();
  Time::SetTimeScale(1);
}

void GameManager::OnGunSelection() {
  Switch(CF2PaneL, false);
  Switch(FpsCamera, false);
  Switch(GunsCanvas, true);
  Time::SetTimeScale(0);
}

// Shows the time-up panel and nothing more: the loss itself is recorded by TimeRanOut, and end_ is
// not touched here.
void GameManager::OnTimesup() {
  Time::SetTimeScale(0);
  ClearGamePlayUI();
  Switch(Timeuppanel, true);
  PlayRandom(MissionFailSound);
}

void GameManager::OnSucessAfter(float settime) {
  // Once an ending has been decided a second call stops here, so the sign and the payout are not
  // scheduled twice.
  if (!end_.DecideSuccess(settime)) return;
  TimeController::isTimeOver = true;
  // The sign has a fixed delay, while the panel uses the caller's: with settime 5 the sign comes
  // after 3 seconds and the panel 2 seconds later. A settime below 3 would bring the panel first.
  Invoke("play_victory", 3);
  Invoke("OnSucess", settime);
}

void GameManager::TimeRanOut() { end_.TimeRanOut(); }

void GameManager::OnFailedAfter(float settime) {
  if (!end_.DecideFailure(settime)) return;
  // A death has left the screen black: the defeat sign and the panel must be seen.
  LiftScreenFade(kFadeBackSeconds);
  Switch(Fpsplayer, false);
  // The fade takes 0.8 seconds, so it is over 0.2 seconds before the sign appears. Changing either
  // number means checking the other.
  Invoke("play_defeat", 1);
  Invoke("OnFailed", settime);
}

// The player's fade sits above every panel of the canvas; the player owns it.
void GameManager::LiftScreenFade(float seconds) {
  // The scene's own player reference is tried first; the shared instance serves a scene where that
  // reference is unset or its object carries no FPSPlayer. With neither, there is no fade to lift.
  FPSPlayer* player = Fpsplayer ? Fpsplayer->GetComponent<FPSPlayer>() : nullptr;
  if (!player) player = FPSPlayer::instance.get();
  if (player) player->LiftScreenFade(seconds);
}

void GameManager::play_victory() { Banners::Sign(VictorySign.get(), Source.get(), Victory); }
void GameManager::play_defeat() { Banners::Sign(DefeatSign.get(), Source.get(), Defeat); }

void GameManager::OnSucess() {
  // Called by name, it could come without a decided success; a lost mission pays nothing.
  if (!end_.MayPayOut()) return;
  // Only Arcade removes the sign here; in the other modes it stays on behind or beside the success
  // panel.
  if (Arcade()) Switch(VictorySign, false);
  LevelProgress::StoreWin(LevelManegs::Levelindex);
  SendLevelEvent("ZPW2_CMSuccess_", "ZPW2_ARSuccess_");
  PlayRandom(MissionCompleteSound);
  ClearGamePlayUI();
  Switch(UiCanvas, false);
  // A win leaves the time scale alone and takes the whole rig away instead, whereas OnFailed
  // freezes time.
  OffFpsObjects();
  Switch(Sucesspanel, true);
  StartRoutine(gpadstart(), "gpadstart");
}

void GameManager::OnFailed() {
  Switch(DefeatSign, false);
  Log::Verbose("fail");
  PlayRandom(MissionFailSound);
  // From here scaled time stands still, which is why gpadstart waits in real seconds.
  Time::SetTimeScale(0);
  ClearGamePlayUI();
  Switch(UiCanvas, false);
  LiftScreenFade(0);  // the panel is read, whatever has darkened the screen since
  Switch(Failedpanel, true);
  SavedState::Set(savekeys::FireBase, 1);
  // The log names the event the analytics service gets, as for every other level event.
  SendLevelEvent("ZPW2_CMFail_", "ZPW2_ARfail_");
  // The same routine runs after a win and after a loss; only the name it is started under differs.
  StartRoutine(gpadstart(), "failGP");
}

// Holds the loading layers over the result panel for two real seconds, then asks for the ad and
// uncovers the panel. The layers go away whether or not an Adscaller exists, so the panel cannot
// stay covered for lack of one.
Routine GameManager::gpadstart() {
  Switch(Loading, true);
  Switch(ad_loading, true);
  co_await WaitRealSeconds(2);
  if (Adscaller::instance) Adscaller::instance->on_GP_AD();
  Switch(Loading, false);
  Switch(ad_loading, false);
}

void GameManager::SliderValueFunction() { sensitivity_.Moved(); }

// The countdown's layers in this scene; the interstitial is offered at 70 %.
LoadingCountdown::Layers GameManager::Layers() const { return {Loading, ad_loading, LP_Native, loading_Text}; }

void GameManager::OfferInterstitial() {
  if (Adscaller::instance) Adscaller::instance->on_fail_sucess_commercial_AD();
}

void GameManager::OnRestart() {
  if (!guard_.Begin("OnRestart", LeaveGuard::Kind::Leave)) return;
  PlayOnce(btsound);
  // Restart may be pressed from a panel shown at scale 0, so time is set running before the
  // countdown; OnMainMenu and OnNext do the same.
  Time::SetTimeScale(1);
  Scene* scene = gameObject().scene();
  // Restarting loads the scene this object is in, by its build index; with no scene to ask, index
  // 0 is used.
  Leave(MissionExit::Restart(scene ? scene->buildIndex() : 0), "RestartFunction");
}

void GameManager::OnMainMenu() {
  if (!guard_.Begin("OnMainMenu", LeaveGuard::Kind::Leave)) return;
  Time::SetTimeScale(1);
  PlayOnce(btsound);
  Leave(MissionExit::Home(), "HomeBtnFunction");
}

void GameManager::OnNext() {
  if (!guard_.Begin("OnNext", LeaveGuard::Kind::Leave)) return;
  PlayOnce(btsound);
  Time::SetTimeScale(1);
  const MissionExit::Destination to = MissionExit::Next(Arcade(), LevelManegs::Levelindex);
  // The flag is static and so outlives this scene; it has to be set before the menu is loaded.
  if (to.openCampaignList) MainMenuScript::OnStoryLevelSelection = true;
  Leave(to, "SceneLoading");
}

// The destination is taken by value and moved into the routine, because the countdown goes on long
// after the calling control has returned.
void GameManager::Leave(MissionExit::Destination to, const char* routine) {
  StartRoutine(MissionExit::CountdownThenLoad(Layers(), OfferInterstitial, std::move(to)), routine);
}

void GameManager::PlayMockingSounds() { Invoke("playmks", 0.4f); }

void GameManager::playmks() { taunts_.Show(taunts_.RandomEntry(Random::Shared()), 0.5f, Audio()); }

void GameManager::PlayMockingSoundsNumerical() { Invoke("playmksfirst", 0.4f); }

void GameManager::playmksfirst() {
  const std::optional<MissionEvents::Tally> tally = MissionEvents::Get().Kills();
  // Without a tally the kill count is taken as 0, so the numbered entry for 0 is asked for rather
  // than none.
  taunts_.Show(Taunts::NumberedEntry(tally ? tally->kills : 0), 0.4f, Audio());
}

void GameManager::PlayHealthSprite() { taunts_.ShowHealth(); }
void GameManager::PlayGunSprite() { taunts_.ShowGun(); }
void GameManager::PlayExplosionSound() { PlayOnce(Explosion); }

void GameManager::healthimp() {
  if (FPSPlayer* player = FPSPlayer::instance.get()) player->healthtemp = 100;
}

// ---- The weapon side ---------------------------------------------------------------------

// The player's vitals know its weapon set; a scene whose player has not found it yet (or a
// rig without vitals) still has it under Fpsweapon.
WeaponSet* GameManager::FindWeaponSet() {
  // Once a set is held the search ends here, so the registration further down happens once for
  // each set found. If the set's object goes away the reference empties and the next call searches
  // again.
  if (WeaponSet* set = weaponSet_.get()) return set;
  WeaponSet* set = nullptr;
  if (Fpsplayer)
    if (FPSPlayer* player = Fpsplayer->GetComponent<FPSPlayer>()) set = player->PlayerWeaponsComponent.get();
  if (!set && Fpsweapon) set = Fpsweapon->GetComponentInChildren<WeaponSet>(true);
  if (!set) return nullptr;
  weaponSet_ = set;
  set->SetListener(this);
  // The player's shots stop the enemy vehicles they reach.
  MissionEvents::Get().PlayerArmed(*set);
  return set;
}

// Only reads what has been found and starts no search, so callers must expect null early in a
// scene.
WeaponSet* GameManager::weaponSet() const { return weaponSet_.get(); }

void GameManager::OnDestroy() {
  // The weapons may outlive this (a scene torn down in any order): they must not report to it.
  if (WeaponSet* set = weaponSet_.get(); set && set->listener() == this) set->SetListener(nullptr);
  // Another manager may hold the shared reference, and its entry must survive the destruction of
  // this one.
  if (instance.get() == this) instance = nullptr;
}

Weapon* GameManager::Current() { return held_.current(); }

// The weapon in hand is refreshed before the ammunition is checked, so the out-of-ammunition panel
// goes by this frame's weapon and not the one just put away.
void GameManager::Update() {
  if (Input::GetButtonDown(backKey_)) BackKey();
  UpdateCurrentWeapon();
  CheckAmmo();
}

// The phone's back key (Esc, a game-pad's Start).
void GameManager::BackKey() {
  const GameObject* panel = Pausedpanel.get();
  const GameObject* button = pausedbt.get();
  // The guard is given four facts in this order: the pause panel is open, time is running, an
  // ending is decided, the pause button can be seen. The panel is asked for its own switch, the
  // button for its parents' too, since a hidden layer hides it as well. A missing object counts as
  // false.
  switch (guard_.OnBackKey({panel && panel->activeSelf(), Time::timeScale() > 0, end_.ending() != Ending::None,
                            button && button->activeInHierarchy()})) {
    case LeaveGuard::BackKey::Resume:
      OnResume();
      break;
    case LeaveGuard::BackKey::Pause:
      OnPause();
      break;
    case LeaveGuard::BackKey::Nothing:
      break;
  }
}

void GameManager::UpdateCurrentWeapon() {
  WeaponSet* set = weaponSet_.get();
  if (!set) {
    // With neither rig object there is nowhere to look. Otherwise SearchDue decides by the frame
    // number whether to search now, which keeps a scene without a weapon set from being searched
    // on each frame.
    if ((!Fpsweapon && !Fpsplayer) || !held_.SearchDue(Time::frameCount())) return;
    if (!(set = FindWeaponSet())) return;
  }
  held_.Refresh(*set);
}

// Current may be null, and that is passed on: the HUD also has to be told when no weapon is in
// hand.
void GameManager::CheckAmmo() { hud_.Watch(Current()); }

void GameManager::ReloadCurrentWeapon() {
  if (Weapon* w = Current()) hud_.Reload(*w);
}

void GameManager::AddAmmoToCurrentWeapon(int amount) {
  if (Weapon* w = Current()) hud_.AddAmmo(*w, amount);
}

void GameManager::RestockCurrentWeapon() {
  if (Weapon* w = Current()) hud_.Restock(*w);
}

// The restock comes with the video being shown, not with its end: no handler is subscribed.
void GameManager::GiveFullAmmo() {
  if (RewardedVideos::show_AD_Video()) RestockCurrentWeapon();
}

void GameManager::CloseReloadAmmoPanel() { hud_.CloseOutOfAmmoPanel(); }

// The weapons reach this through ReloadStarted, once FindWeaponSet has made this their listener;
// ReloadEnded leads to offReloading in the same way.
void GameManager::PlayReloadingSounds(float reloadtime) {
  hud_.ShowReload(reloadtime);
  PlayRandom(ReloadingSound);
}

void GameManager::offReloading() { hud_.HideReload(); }

void GameManager::GrenadeThrown() {
  Log::Verbose("generade_Counter");
  hud_.GrenadeThrown();
}

void GameManager::AdVideogenerade() {
  // Earlier handlers are cleared first, so pressing the button twice before a video completes
  // still leaves one refill subscribed. The new handler is added before the video is shown, so
  // that its completion finds it there.
  RewardedVideos::removeall_rewardevent();
  // The list outlives scenes: the handler checks this manager is still there.
  Ref<GameManager> self = this;
  RewardedVideos::videocomplete_add([self] {
    if (GameManager* gm = self.get()) gm->updatetotalGrenade();
  });
  RewardedVideos::show_AD_Video();
}

void GameManager::updatetotalGrenade() {
  Startchk();
  // The reward has been given, so the handler is dropped; otherwise a later video shown for
  // something else would refill the grenades too.
  RewardedVideos::removeall_rewardevent();
}

// Sets the weapon and the counter to kGrenadeRefill instead of adding to them: with 1 grenade left
// the result is 3, not 4. The two are separate values and must be given the same number.
void GameManager::Startchk() {
  WeaponSet* set = FindWeaponSet();
  Weapon* grenades = set ? set->weaponAt(set->grenadeIndex) : nullptr;
  if (grenades) {
    grenades->ammo = kGrenadeRefill;
  } else {
    Log::Line(LogLevel::Warning, "grenade refill: no grenade weapon in the weapon set; only the counter is refilled");
  }
  Time::SetTimeScale(1);
  hud_.RefillGrenades(kGrenadeRefill);
  Log::Line(LogLevel::Info, "grenades refilled to ", kGrenadeRefill);
}

void GameManager::AirSupport() {
  // Nothing sets the flag back, so each manager calls the jets once, even if this is reached again
  // without the button.
  if (airSupportUsed_) return;
  airSupportUsed_ = true;
  Log::Info("air support called in");
  Switch(jets, true);
  // The jets are switched off again after kJetsSeconds, 15 seconds, while the button stays off.
  Invoke("OffJets", kJetsSeconds);
  Switch(ASbtn, false);
}

void GameManager::OffJets() { Switch(jets, false); }
