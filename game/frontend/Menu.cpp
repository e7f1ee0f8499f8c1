/*
 * Runs a main menu by switching panels on and off, with a flag for each of three overlays: the
 * exit question, the video offer and the privacy notice. Button methods that open or close an
 * overlay set its flag in the same call, and Update reads the flags to decide what a back press
 * does. The coin balance lives in SavedState and the label is redrawn from it. Play and the
 * rewarded video both finish later, one through a timed Invoke and the other through a completion
 * callback.
 */
#include "game/frontend/Menu.h"

#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/ads/RewardedVideos.h"
#include "game/shared/SavedState.h"

using namespace eng;

// Play hands the string "nextscene" to Invoke, so that name must stay the same here and there.
ENG_DEFINE_COMPONENT(Menu, Component) {
  c.Method("Play", &Menu::Play);
  c.Method("nextscene", &Menu::nextscene);
  c.Method("ModeSelection", &Menu::ModeSelection);
  c.Method("ExitFun", &Menu::ExitFun);
  c.Method("YesExit", &Menu::YesExit);
  c.Method("NoQuit", &Menu::NoQuit);
  c.Method("shop", &Menu::shop);
  c.Method("Nowatchvideo", &Menu::Nowatchvideo);
  c.Method("PrivacyPolicyShowPanel", &Menu::PrivacyPolicyShowPanel);
  c.Method("PrivacyPolicyHidePanel", &Menu::PrivacyPolicyHidePanel);
  c.Method("HidePrivacyPolicypanel", &Menu::HidePrivacyPolicypanel);
  c.Method("PrivacyPolicy", &Menu::PrivacyPolicy);
  c.Method("visitPrivacyPolicy", &Menu::visitPrivacyPolicy);
  c.Method("MoreApps", &Menu::MoreApps);
  c.Method("RateUs", &Menu::RateUs);
  c.Method("Back_To_MainMenu", &Menu::Back_To_MainMenu);
  c.Method("earningtext", &Menu::earningtext);
  c.Method("WatchVideoForCoins", &Menu::WatchVideoForCoins);
}

namespace {
// What a fresh store starts with on this menu.
constexpr int kStartingCoins = 300;
constexpr int kVideoReward = 100;
constexpr float kLoadingSeconds = 7;
}  // namespace

void Menu::Visit(FieldVisitor& v) {
  v.Field("MainMenuPanel", MainMenuPanel);
  v.Field("GunSelectionPanel", GunSelectionPanel);
  v.Field("exitPanel", exitPanel);
  v.Field("privacyPolicyPanel", privacyPolicyPanel);
  v.Field("WatchVideo", WatchVideo);
  v.Field("loading", loading);
  v.Field("playbutton", playbutton);
  v.Field("quitbutton", quitbutton);
  v.Field("MusicButton", MusicButton);
  v.Field("totalearning", totalearning);
  v.Field("privacyPolicyUrl", privacyPolicyUrl);
}

// A reference that yields no object is skipped, so a panel left unassigned does not stop the rest
// of a button's work.
void Menu::Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void Menu::ButtonSound() {
  if (AudioSource* a = MusicButton.get()) a->Play();
}

// Falls back to the same starting amount as Start, so the label and the store agree on a fresh
// save.
void Menu::ShowBalance() {
  if (Text* t = totalearning.get()) t->SetText(std::to_string(SavedState::Get(savekeys::TotalEarning, kStartingCoins)));
}

void Menu::Awake() { back_ = Input::ButtonId("Cancel"); }

void Menu::Start() {
  Time::SetTimeScale(1);
  // Writes the balance back so that a fresh store really holds 300; an existing balance is stored
  // unchanged. earningtext adds to this entry without naming a starting value.
  SavedState::Set(savekeys::TotalEarning, SavedState::Get(savekeys::TotalEarning, kStartingCoins));
  ShowBalance();
  isExit_ = false;
  isWatchVideo_ = false;
  Log::Info("menu: the simple main menu");
}

// The four rows cover no overlay open and exactly one open. With two flags set, no row matches and
// the press does nothing.
void Menu::Update() {
  if (!Input::GetButtonDown(back_)) return;
  // One row a press, the first that matches. The overlays opened by their buttons hide the
  // main panel; closing one with the back key brings the main panel back, or the player
  // would be left on an empty screen.
  if (isWatchVideo_ && !isExit_ && !isPrivacyPolicy_) {
    Show(WatchVideo, false);
    isWatchVideo_ = false;
    Show(MainMenuPanel, true);
  } else if (!isWatchVideo_ && isExit_ && !isPrivacyPolicy_) {
    Show(exitPanel, false);
    isExit_ = false;
    Show(MainMenuPanel, true);
  } else if (!isWatchVideo_ && !isExit_ && !isPrivacyPolicy_) {
    // With nothing open the key asks the exit question; a second press takes the row above and
    // closes it again.
    Show(exitPanel, true);
    isExit_ = true;
    Log::Info("menu: the exit question");
  } else if (!isWatchVideo_ && !isExit_ && isPrivacyPolicy_) {
    Show(privacyPolicyPanel, false);
    isPrivacyPolicy_ = false;
    Show(MainMenuPanel, true);
  }
}

void Menu::Play() {
  ButtonSound();
  Show(MainMenuPanel, false);
  Show(loading, true);
  // The wait is a fixed time, not the progress of a load. nextscene takes the loading panel down
  // again.
  Invoke("nextscene", kLoadingSeconds);
}

void Menu::nextscene() {
  Show(loading, false);
  Show(GunSelectionPanel, true);
  Log::Info("menu: the weapon panel");
}

void Menu::ModeSelection(int Num) { SavedState::Set(savekeys::ModeIndex, Num); }

void Menu::ExitFun() {
  Show(exitPanel, true);
  // Without this flag the back key would not know the question is open and could not close it.
  isExit_ = true;
  Show(MainMenuPanel, false);
  Log::Info("menu: the exit question");
}

void Menu::YesExit() { App::services().Quit(); }

void Menu::NoQuit() {
  Show(exitPanel, false);
  isExit_ = false;
  Show(MainMenuPanel, true);
}

// Opens the video offer, not a list of goods; Nowatchvideo or the back key closes it.
void Menu::shop() {
  Show(WatchVideo, true);
  isWatchVideo_ = true;
  Show(MainMenuPanel, false);
}

void Menu::Nowatchvideo() {
  Show(WatchVideo, false);
  isWatchVideo_ = false;
  Show(MainMenuPanel, true);
}

void Menu::PrivacyPolicyShowPanel() {
  Show(privacyPolicyPanel, true);
  isPrivacyPolicy_ = true;
  Show(MainMenuPanel, false);
}

// Records privacypolicy, while HidePrivacyPolicypanel records IsfirstTime, so the two are not
// interchangeable in a button's binding.
void Menu::PrivacyPolicyHidePanel() {
  Show(privacyPolicyPanel, false);
  isPrivacyPolicy_ = false;
  SavedState::Set(savekeys::privacypolicy, 1);
}

void Menu::HidePrivacyPolicypanel() {
  SavedState::Set(savekeys::IsfirstTime, 1);
  Show(privacyPolicyPanel, false);
  isPrivacyPolicy_ = false;
  Show(MainMenuPanel, true);
}

// Opens the address given in the binding and records privacypolicy; visitPrivacyPolicy opens the
// configured page and records nothing.
void Menu::PrivacyPolicy(std::string address) {
  isPrivacyPolicy_ = false;
  App::services().OpenURL(address);
  ButtonSound();
  SavedState::Set(savekeys::privacypolicy, 1);
}

void Menu::visitPrivacyPolicy() { App::services().OpenURL(privacyPolicyUrl); }

void Menu::MoreApps() { ButtonSound(); }
void Menu::RateUs() { ButtonSound(); }

void Menu::Back_To_MainMenu() {
  Show(playbutton, true);
  Show(quitbutton, true);
}

void Menu::earningtext() {
  // The store changes before the label is drawn, because ShowBalance reads it back: 300 becomes
  // 400, and 400 is shown.
  SavedState::Add(savekeys::TotalEarning, kVideoReward);
  ShowBalance();
  Log::Line(LogLevel::Info, "menu: ", kVideoReward, " coins for the video");
}

void Menu::WatchVideoForCoins() {
  ButtonSound();
  // Drops the handler of an earlier press; otherwise two presses could leave two handlers and pay
  // 200 coins for one video.
  RewardedVideos::removeall_rewardevent();
  // The video may end after this menu is gone, so the handler holds a Ref and checks it instead of
  // capturing a bare pointer.
  Ref<Menu> self = this;
  RewardedVideos::videocomplete_add([self] {
    if (Menu* m = self.get()) m->earningtext();
  });
  RewardedVideos::show_AD_Video();
}
