/*
 * Drives the main menu: which panel is up, which play modes are open, the coin balance, and the
 * loading screens between panels. Start applies saved unlocks and opens the panel that the
 * OnLevelSelection or OnStoryLevelSelection flag asks for. Panel changes mostly go through
 * EnableMenu, directly or at the end of a countdown routine. Mode unlocks and free coins are paid
 * by callbacks handed to RewardedVideos, which store their result in SavedState and still pay when
 * the menu is gone; the static instance tells them whether there is one to refresh, except for
 * coins, which hold their own Ref.
 */
#include "game/shared/MainMenuScript.h"

#include <array>

#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/ads/RewardedVideos.h"
#include "game/frontend/IdTween.h"
#include "game/ads/MenuLinks.h"
#include "game/shared/LoadingCountdown.h"
#include "game/shared/SavedState.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(MainMenuScript, Component) {
  c.Method("EnableMenu", &MainMenuScript::EnableMenu);
  c.Method("StartWatchFun", &MainMenuScript::StartWatchFun);
  c.Method("Watchvideo_ArcadeMode", &MainMenuScript::Watchvideo_ArcadeMode);
  c.Method("Watchvideo_Survival", &MainMenuScript::Watchvideo_Survival);
  c.Method("Watchvideo_Mode4", &MainMenuScript::Watchvideo_Mode4);
  c.Method("Watchvideo_Mode5", &MainMenuScript::Watchvideo_Mode5);
  c.Method("Watchvideo_Mode6", &MainMenuScript::Watchvideo_Mode6);
  c.Method("ArcadeMode", &MainMenuScript::ArcadeMode);
  c.Method("SurvivalMode", &MainMenuScript::SurvivalMode);
  c.Method("Mode4", &MainMenuScript::Mode4);
  c.Method("Mode5", &MainMenuScript::Mode5);
  c.Method("Mode6", &MainMenuScript::Mode6);
  c.Method("FreeCash", &MainMenuScript::FreeCash);
  c.Method("increasetext", &MainMenuScript::increasetext);
  c.Method("PlaySelection", &MainMenuScript::PlaySelection);
  c.Method("PlaySelection2", &MainMenuScript::PlaySelection2);
  c.Method("PlaySelection3", &MainMenuScript::PlaySelection3);
  c.Method("OnClickExit", &MainMenuScript::OnClickExit);
  c.Method("YesQuit", &MainMenuScript::YesQuit);
  c.Method("LoadingDelay", &MainMenuScript::LoadingDelay);
  c.Method("LoadingDelay2", &MainMenuScript::LoadingDelay2);
  c.Method("LoadingDelay3", &MainMenuScript::LoadingDelay3);
  c.Method("Back_To_MainMenu", &MainMenuScript::Back_To_MainMenu);
  c.Method("AnimateMainMenu", &MainMenuScript::AnimateMainMenu);
  c.Method("WarningMsg", &MainMenuScript::WarningMsg);
  c.Method("ShowAds", &MainMenuScript::ShowAds);
  c.Method("WatchVideoHere", &MainMenuScript::WatchVideoHere);
  c.Method("_RateUs", &MainMenuScript::_RateUs);
  c.Method("_MoreApps", &MainMenuScript::_MoreApps);
  c.Method("PrivacyPolicyShowPanel", &MainMenuScript::PrivacyPolicyShowPanel);
  c.Method("PrivacyPolicyHidePanel", &MainMenuScript::PrivacyPolicyHidePanel);
  c.Method("PrivacyPolicy", &MainMenuScript::PrivacyPolicy);
  c.Method("visitPrivacyPolicy", &MainMenuScript::visitPrivacyPolicy);
  c.Method("RewardedVideo", &MainMenuScript::RewardedVideo);
  c.Method("DeleteAll", &MainMenuScript::DeleteAll);
  c.Method("Update_Loading_text", &MainMenuScript::Update_Loading_text);
  // The PlaySelection methods and OnClickExit start these routines by string, so a name changed
  // here must change there too.
  c.Routine("EnableExitPanelAfterLoadingForgun_WithoutAds",
            &MainMenuScript::EnableExitPanelAfterLoadingForgun_WithoutAds);
  c.Routine("EnableExitPanelAfterLoading", &MainMenuScript::EnableExitPanelAfterLoading);
  c.Routine("EnableExitPanelAfterLoadingon", &MainMenuScript::EnableExitPanelAfterLoadingon);
}

void MainMenuScript::Visit(FieldVisitor& v) {
  v.Field("UIMenu", UIMenu);
  v.Field("UIMenuTitles", UIMenuTitles);
  v.Field("EarningText", EarningText);
  v.Field("LoadingText", LoadingText);
  v.Field("loading_Text", loading_Text);
  v.Field("loadingPanel", loadingPanel);
  v.Field("LoadingP_Native", LoadingP_Native);
  v.Field("LOADING_AD", LOADING_AD);
  v.Field("fog", fog);
  v.Field("fireparticle", fireparticle);
  v.Field("playbutton", playbutton);
  v.Field("quitbutton", quitbutton);
  v.Field("GunSelect", GunSelect);
  v.Field("rateusbutton", rateusbutton);
  v.Field("moreapp", moreapp);
  v.Field("privacypolicybutton", privacypolicybutton);
  v.Field("privacyPolicyPanel", privacyPolicyPanel);
  v.Field("WarningObj", WarningObj);
  v.Field("arcadeMode", arcadeMode);
  v.Field("SurvivalModeB", SurvivalModeB);
  v.Field("mode4", mode4);
  v.Field("mode5", mode5);
  v.Field("mode6", mode6);
  v.Field("arcadeModeLock", arcadeModeLock);
  v.Field("SurvivalModeLock", SurvivalModeLock);
  v.Field("m4", m4);
  v.Field("m5", m5);
  v.Field("m6", m6);
  v.Field("nextPanel", nextPanel);
  v.Field("Mission1", Mission1);
  v.Field("Mission2", Mission2);
  v.Field("Mission3", Mission3);
  v.Field("Mission4", Mission4);
  v.Field("Mission5", Mission5);
  v.Field("Mission6", Mission6);
  v.Field("tempamount", tempamount);
}

namespace {

constexpr auto Switch = &SceneObjects::Switch;

// The mode buttons a video unlocks, in the order they are applied.
struct ModeLock {
  const savekeys::IntKey& key;
  // Pointers to members rather than to objects: the table is static and outlives any one menu, and
  // StartWatchFun applies it to whichever menu is running.
  Ref<Button> MainMenuScript::*button;
  Ref<GameObject> MainMenuScript::*lock;
  const char* name;
};
const std::array<ModeLock, 5>& ModeLocks() {
  // The numbers in the names do not follow the order of the rows: mode4 is sniper, mode5 bomb and
  // mode6 squad. A key paired with the wrong button would open the wrong mode.
  static const std::array<ModeLock, 5> locks{{
      {savekeys::ArcadeMode, &MainMenuScript::arcadeMode, &MainMenuScript::arcadeModeLock, "arcade"},
      {savekeys::SurvivalModeUnlocked, &MainMenuScript::SurvivalModeB, &MainMenuScript::SurvivalModeLock, "survival"},
      {savekeys::SquadMode, &MainMenuScript::mode6, &MainMenuScript::m6, "squad"},
      {savekeys::SniperMode, &MainMenuScript::mode4, &MainMenuScript::m4, "sniper"},
      {savekeys::BombMode, &MainMenuScript::mode5, &MainMenuScript::m5, "bomb"},
  }};
  return locks;
}

// A reward stores its unlock even when the menu has gone meanwhile: unlocks are permanent,
// and the next entry applies them.
void Unlock(const savekeys::IntKey& key, const char* name) {
  // Stored before StartWatchFun runs, because that reads the keys back to decide which buttons to
  // open.
  SavedState::Set(key, 1);
  Log::Line(LogLevel::Info, "menu: the ", name, " mode is unlocked");
  if (MainMenuScript* menu = MainMenuScript::instance.get()) menu->StartWatchFun();
  // Clears the reward once paid, so a later video does not grant this mode again.
  RewardedVideos::removeall_rewardevent();
}
// Plain functions without captures, as OfferModeVideo takes a bare function pointer; they hold no
// menu that could be gone when the video ends.
void UnlockArcade() { Unlock(savekeys::ArcadeMode, "arcade"); }
void UnlockSurvival() { Unlock(savekeys::SurvivalModeUnlocked, "survival"); }
void UnlockSniper() { Unlock(savekeys::SniperMode, "sniper"); }
void UnlockBomb() { Unlock(savekeys::BombMode, "bomb"); }
void UnlockSquad() { Unlock(savekeys::SquadMode, "squad"); }

void OfferExitInterstitial() {
  if (Adscaller::instance) Adscaller::instance->on_exit_AD();
}

// The runtime's text form of a scene object: its name and its kind.
std::string TextForm(const GameObject& o) { return o.name() + " (GameObject)"; }

}  // namespace

void MainMenuScript::Awake() { instance = this; }

void MainMenuScript::OnDestroy() {
  // Another menu may already have taken over the instance, and clearing it then would cut that one
  // off.
  if (instance.get() == this) instance = nullptr;
}

void MainMenuScript::Start() {
  instance = this;
  Time::SetTimeScale(1);
  // The cursor: a menu panel is up from here on, and the window frees the cursor over one.
  Update_Loading_text();
  ShowBalance();
  if (SavedState::Get(savekeys::FireBase) == 0) AnalyticsEvents::SendGated("ZPW2_MM_");
  // Each flag is cleared once used, so it steers a single start. OnLevelSelection is looked at
  // first; when it is set, the story flag is not examined and keeps its value.
  if (OnLevelSelection) {
    Switch(fog, false);
    EnableMenu(Panel(kModePanel));
    OnLevelSelection = false;
  } else if (OnStoryLevelSelection) {
    Switch(fog, false);
    EnableMenu(Panel(kCampaignPanel));
    OnStoryLevelSelection = false;
  } else if (GameObject* main = Panel(kMainPanel); main && main->activeSelf()) {
    Announce(*main);
  }
  // Unlocks stored in earlier sessions, or while no menu existed, reach the buttons here.
  StartWatchFun();
}

// Returns null, after logging, for an index past the list or an empty entry. The result can go
// straight to EnableMenu, which leaves the menu as it is on null.
GameObject* MainMenuScript::Panel(size_t index) const {
  GameObject* p = index < UIMenu.size() ? UIMenu[index].get() : nullptr;
  if (!p)
    Log::Line(LogLevel::Warning, "MainMenuScript on '", gameObject().name(), "': no menu panel ", index, " of ",
              UIMenu.size(), "; staying where it is");
  return p;
}

void MainMenuScript::Announce(const GameObject& panel) const {
  for (size_t i = 0; i < UIMenu.size(); ++i)
    if (UIMenu[i].get() == &panel) {
      // The titles list may be shorter than the panel list: with three titles, panel 3 is
      // announced by its object name. A panel outside UIMenu is logged below without a number.
      const std::string& title = i < UIMenuTitles.size() ? UIMenuTitles[i] : panel.name();
      Log::Line(LogLevel::Info, "menu: panel ", i, ", ", title);
      return;
    }
  Log::Line(LogLevel::Info, "menu: ", panel.name());
}

void MainMenuScript::EnableMenu(GameObject* panel) {
  if (!panel) {
    Log::Line(LogLevel::Warning, "MainMenuScript.EnableMenu: no panel given; the menu stays as it is");
    return;
  }
  // The loop below switches off only panels listed in UIMenu. This covers one that is not, so that
  // a panel already showing still goes from off to on.
  if (panel->activeSelf()) panel->SetActive(false);
  for (const Ref<GameObject>& p : UIMenu) Switch(p, false);
  panel->SetActive(true);
  AnalyticsEvents::SendAlways("Mode Selection: " + TextForm(*panel));
  Announce(*panel);
}

// Only opens buttons, never locks them, so it can be run again after each unlock without harm to
// the rest. A key counts as unlocked at exactly 1.
void MainMenuScript::StartWatchFun() {
  for (const ModeLock& m : ModeLocks()) {
    if (SavedState::Get(m.key) != 1) continue;
    if (Button* b = (this->*m.button).get()) b->SetInteractable(true);
    Switch(this->*m.lock, false);
  }
}

void MainMenuScript::OfferModeVideo(void (*reward)()) {
  // Cleared before adding: a reward left from an offer that was never completed would otherwise be
  // paid along with this one. Someone who abandons the sniper video and finishes the bomb video
  // should get bomb alone.
  RewardedVideos::removeall_rewardevent();
  RewardedVideos::videocomplete_add(reward);
  RewardedVideos::show_AD_Video();
}

void MainMenuScript::Watchvideo_ArcadeMode() { OfferModeVideo(&UnlockArcade); }
void MainMenuScript::Watchvideo_Survival() { OfferModeVideo(&UnlockSurvival); }
void MainMenuScript::Watchvideo_Mode4() { OfferModeVideo(&UnlockSniper); }
void MainMenuScript::Watchvideo_Mode5() { OfferModeVideo(&UnlockBomb); }
void MainMenuScript::Watchvideo_Mode6() { OfferModeVideo(&UnlockSquad); }
// These five do not enter a mode; they unlock it at once, with no video in between.
void MainMenuScript::ArcadeMode() { UnlockArcade(); }
void MainMenuScript::SurvivalMode() { UnlockSurvival(); }
void MainMenuScript::Mode4() { UnlockSniper(); }
void MainMenuScript::Mode5() { UnlockBomb(); }
void MainMenuScript::Mode6() { UnlockSquad(); }

void MainMenuScript::FreeCash(int amount) {
  // Kept for increasetext, which takes no argument. The callback carries its own copy of the
  // amount for the case where this object no longer exists.
  tempamount = amount;
  RewardedVideos::removeall_rewardevent();
  // Coins earned after the menu has gone are still the player's.
  RewardedVideos::videocomplete_add([menu = Ref<MainMenuScript>(this), amount] {
    // The Ref reads as null once the menu is gone, where a captured this would dangle. A live menu
    // pays through increasetext, which also redraws the balance; otherwise the coins go straight
    // to the saved total.
    if (MainMenuScript* m = menu.get()) {
      m->increasetext();
      return;
    }
    SavedState::Add(savekeys::TotalEarning, amount);
    RewardedVideos::removeall_rewardevent();
  });
  RewardedVideos::show_AD_Video();
}

// Pays whatever tempamount holds: with 200 there and 1000 saved, the new total is 1200. The
// callback list is emptied afterwards so the same coins are not paid twice.
void MainMenuScript::increasetext() {
  const int balance = SavedState::Add(savekeys::TotalEarning, tempamount);
  Log::Line(LogLevel::Info, "menu: ", tempamount, " free coins, ", balance, " in all");
  ShowBalance();
  RewardedVideos::removeall_rewardevent();
}

void MainMenuScript::ShowBalance() {
  if (Text* t = EarningText.get()) t->SetText(std::to_string(SavedState::Get(savekeys::TotalEarning)));
}

// Runs `first` at once, hands `offerAd` to the shared loading countdown, and runs `last` when that
// has finished. Either end may be empty and is then skipped. The functions are taken by value, so
// they stay alive across the wait.
Routine MainMenuScript::Countdown(std::function<void()> first, std::function<void()> offerAd,
                                  std::function<void()> last) {
  if (first) first();
  LoadingCountdown::Layers layers;
  layers.screen = loadingPanel;
  layers.adPlaceholder = LoadingP_Native;
  layers.adNotice = LOADING_AD;
  layers.label = loading_Text;
  co_await LoadingCountdown::Run(layers, std::move(offerAd), LoadingCountdown::Pace::InMenu);
  if (last) last();
}

Routine MainMenuScript::EnableExitPanelAfterLoadingForgun_WithoutAds() {
  // The empty second argument is what makes this the variant without an ad. The loading layers
  // come down before nextPanel is shown.
  co_await Countdown({}, {}, [this] {
    LoadingDelay();
    EnableMenu(nextPanel.get());
  });
}

Routine MainMenuScript::EnableExitPanelAfterLoading() {
  co_await Countdown({}, &OfferExitInterstitial, [this] {
    LoadingDelay2();
    EnableMenu(nextPanel.get());
  });
}

Routine MainMenuScript::EnableExitPanelAfterLoadingon() {
  // An empty panel list passes an empty Ref to Switch instead of being indexed.
  co_await Countdown([this] { Switch(UIMenu.empty() ? Ref<GameObject>() : UIMenu[kMainPanel], false); },
                     &OfferExitInterstitial, [this] {
                       Switch(loadingPanel, false);
                       if (GameObject* exit = Panel(kExitPanel)) {
                         // Switched on directly, not through EnableMenu, so the other panels keep
                         // their state and no mode selection event is sent.
                         exit->SetActive(true);
                         Announce(*exit);
                       }
                     });
}

// Leads to nextPanel through the countdown without an ad; PlaySelection2 takes the same way with
// one.
void MainMenuScript::PlaySelection() {
  Switch(fog, true);
  Switch(fireparticle, true);
  Log::Info("PlaySelection");
  StartRoutine("EnableExitPanelAfterLoadingForgun_WithoutAds");
}

void MainMenuScript::PlaySelection2() {
  Switch(fog, true);
  Switch(fireparticle, true);
  Log::Info("PlaySelection2");
  StartRoutine("EnableExitPanelAfterLoading");
}

void MainMenuScript::PlaySelection3() {
  Switch(fog, true);
  Switch(fireparticle, true);
  Log::Info("PlaySelection3");
  // No countdown here: after a fixed wait LoadingDelay3 opens the mode panel, whatever nextPanel
  // is set to.
  Invoke("LoadingDelay3", kPlaySelection3Seconds);
}

void MainMenuScript::LoadingDelay3() {
  Switch(fog, false);
  EnableMenu(Panel(kModePanel));
}

void MainMenuScript::OnClickExit() { StartRoutine("EnableExitPanelAfterLoadingon"); }

void MainMenuScript::YesQuit() {
  Log::Info("menu: quitting");
  App::services().Quit();
}

void MainMenuScript::LoadingDelay() {
  Switch(fog, false);
  Switch(fireparticle, false);
  Switch(loadingPanel, false);
}

// Unlike LoadingDelay, leaves fireparticle as it is.
void MainMenuScript::LoadingDelay2() {
  Switch(fog, false);
  Switch(loadingPanel, false);
}

void MainMenuScript::Back_To_MainMenu() {
  Switch(playbutton, true);
  Switch(quitbutton, true);
}

void MainMenuScript::AnimateMainMenu() {
  IdTween::Restart(GunSelect, "Play02");
  IdTween::Restart(rateusbutton, "Play03");
  IdTween::Restart(moreapp, "Play04");
  IdTween::Restart(privacypolicybutton, "Play05");
}

void MainMenuScript::WarningMsg() {
  Switch(WarningObj, true);
  IdTween::Restart(WarningObj, "punch");
}

void MainMenuScript::ShowAds() { OfferExitInterstitial(); }

// Registers no reward, unlike the Watchvideo methods.
void MainMenuScript::WatchVideoHere() {
  if (Adscaller::instance) Adscaller::instance->on_levelselection();
}

// The MAX controller's links, as on a phone; the same addresses when it is not there yet.
void MainMenuScript::_RateUs() {
  if (Adscaller* ads = Adscaller::instance.get()) ads->rateus_Link();
  else MenuLinks::OpenStorePage();
}
void MainMenuScript::_MoreApps() {
  if (Adscaller* ads = Adscaller::instance.get()) ads->moreapps_Link();
  else MenuLinks::OpenPublisherApps();
}
void MainMenuScript::PrivacyPolicyShowPanel() { Switch(privacyPolicyPanel, true); }

void MainMenuScript::PrivacyPolicyHidePanel() {
  Switch(privacyPolicyPanel, false);
  // Closing the panel is what records the privacy policy key; showing it stores nothing.
  SavedState::Set(savekeys::privacypolicy, 1);
}

void MainMenuScript::PrivacyPolicy(std::string address) { MenuLinks::Open(address, "the privacy policy"); }
void MainMenuScript::visitPrivacyPolicy() { MenuLinks::OpenPrivacyPolicy(); }
// Shows no video itself; it only stores the weapon unlock.
void MainMenuScript::RewardedVideo() { SavedState::Set(savekeys::UnlockWeapon, 1); }

void MainMenuScript::DeleteAll() {
  Log::Line(LogLevel::Info, "menu: every saved value is erased");
  // Takes coins, mode unlocks and level progress together. Nothing on screen is redrawn here, so
  // the balance label and opened buttons keep their look until they are next refreshed.
  Prefs::DeleteAll();
}

void MainMenuScript::Update_Loading_text() {
  // Relies on Range leaving out its upper bound: with ten tips the index must fall between 0 and
  // 9.
  const std::string tip = kTips[Random::Shared().Range(0, static_cast<int>(std::size(kTips)))];
  if (Text* t = LoadingText.get()) t->SetText(tip);
}
