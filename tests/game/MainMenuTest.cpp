// The lobby ("LobbyScene") as generated, driven by clicking its buttons through the hit test:
// its panels, the video-locked modes, free coins, the countdowns and the exit question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/window/CursorCapture.h"
#include "game/ads/Adscaller.h"
#include "game/ads/RewardedVideos.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/SavedState.h"
#include "services/ads/SimulatedAds.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// An ad controller that only counts what it is asked for: it starts no network.
class CountingAds : public Adscaller {
  ENG_COMPONENT(CountingAds)
 public:
  // Awake and Start are overridden with empty bodies, so the base class's versions do not run for
  // this object. The test that uses it puts it into Adscaller::instance by hand.
  void Awake() override {}
  void Start() override {}
  // The exit and level-selection requests have counters of their own. The other two kinds share
  // one, so a single check that it is 0 rules out both.
  int exitAds = 0, levelSelectionAds = 0, others = 0;
  void on_exit_AD() override { ++exitAds; }
  void on_GP_AD() override { ++others; }
  void on_fail_sucess_commercial_AD() override { ++others; }
  void on_levelselection() override { ++levelSelectionAds; }
};

}  // namespace

// The unnamed namespace is closed just before this macro and reopened after it, so the macro
// expands at global scope. CountingAds can still be named here because an unnamed namespace's
// members are visible in the rest of the file.
ENG_DEFINE_COMPONENT(CountingAds, Adscaller) {}

namespace {

ApplicationOptions FineSteps() {
  ApplicationOptions o;
  // Fine frames, so a step of the countdown is seen within a hundredth of a second.
  o.frameDelta = 0.005;
  return o;
}

// A run with the lobby open, its first frames done.
class Lobby : public ::testing::Test {
 protected:
  // The default argument lets plain Lobby tests run on default options, while derived fixtures
  // pass their own. The options have to arrive here because the app is built with the fixture,
  // before a test body starts.
  explicit Lobby(ApplicationOptions o = {}) : t(std::move(o)) {}
  TestApp t;
  // Not owned, and null until Open() sets it, so a test may read it only after Open().
  TestAppServices* device = nullptr;

  // The lobby brings the ad controllers in; their networks answer videos as `answer` says.
  void Open(const std::string& answer = "grant", const std::string& adsSection = {}) {
    // The services, the ad settings and the ad units are all in place before the scene loads,
    // because the lobby brings up its ad controllers on entry. For the same reason tests write
    // saved values and entry flags before calling Open(). A non-empty adsSection replaces the
    // section built from `answer`, but `answer` still decides below whether a video is waited for.
    device = &App::Use<TestAppServices>();
    ad_test::WriteAds(t, adsSection.empty() ? ad_test::RewardedAnswer(answer) : adsSection);
    ad_test::ConfigureUnits();
    ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
    t.Frames(2);
    ASSERT_TRUE(menu()) << "the lobby has its menu";
    // With "none" no video is going to load, so waiting for one would fail the setup.
    if (answer != "none") {
      ASSERT_TRUE(ad_test::WaitForVideo(t)) << "the lobby's video loads";
    }
  }
  // Read from the static on each call rather than kept, so after a second load of the scene the
  // tests talk to the new menu. Don't hold the returned pointer across a scene load.
  MainMenuScript* menu() const { return MainMenuScript::instance.get(); }
  // at() throws for an index outside UIMenu, while an empty slot gives null, which shown() counts
  // as not shown.
  GameObject* panel(size_t i) const { return menu()->UIMenu.at(i).get(); }
  bool shown(size_t i) const { return panel(i) && panel(i)->activeInHierarchy(); }
  // Indices come back in ascending order. Comparing the whole list checks two things at once: the
  // expected panel is up and no other panel is.
  std::vector<size_t> shownPanels() const {
    std::vector<size_t> up;
    for (size_t i = 0; i < menu()->UIMenu.size(); ++i)
      if (shown(i)) up.push_back(i);
    return up;
  }
  // A missing label gives a readable mismatch in the test output instead of a null dereference.
  std::string label(const Ref<Text>& text) const { return text ? text->text() : "<no label>"; }
  void Click(const std::string& path) { ASSERT_TRUE(UI::ClickObject(path)) << path; }
  // Runs until the active scene is the named one, up to a limit.
  bool RunUntilScene(const std::string& name, double seconds = 5) {
    // The name is checked before each 0.05 s step, so a scene that is already active costs no
    // time. The check after the loop covers the last step.
    for (double s = 0; s < seconds; s += 0.05) {
      if (Application::Current().activeScene()->name() == name) return true;
      t.Advance(0.05);
    }
    return Application::Current().activeScene()->name() == name;
  }
};

// One lockable mode: its save key plus pointers to the menu's members for its button and lock. As
// member pointers, they work with whichever menu instance is current.
struct Mode {
  const char* name;
  const savekeys::IntKey& key;
  Ref<Button> MainMenuScript::*button;
  Ref<GameObject> MainMenuScript::*lock;
};
// Built on the first call and shared afterwards. Arcade has to stay first, because
// LobbyVideoRefused takes it as Modes()[0].
const std::vector<Mode>& Modes() {
  static const std::vector<Mode> modes = {
      {"Arcade", savekeys::ArcadeMode, &MainMenuScript::arcadeMode, &MainMenuScript::arcadeModeLock},
      {"Survival", savekeys::SurvivalModeUnlocked, &MainMenuScript::SurvivalModeB, &MainMenuScript::SurvivalModeLock},
      {"Sniper", savekeys::SniperMode, &MainMenuScript::mode4, &MainMenuScript::m4},
      {"Bomb", savekeys::BombMode, &MainMenuScript::mode5, &MainMenuScript::m5},
      {"Squad", savekeys::SquadMode, &MainMenuScript::mode6, &MainMenuScript::m6}};
  return modes;
}

// A missing button or lock also counts as not unlocked. The lock is tested with activeSelf()
// because the mode panel is usually hidden when this is asked: activeInHierarchy() would then be
// false for a lock inside it, and a locked mode would pass that half of the test.
bool Unlocked(const MainMenuScript& m, const Mode& mode) {
  const Button* b = (m.*mode.button).get();
  const GameObject* lock = (m.*mode.lock).get();
  return b && b->interactable() && lock && !lock->activeSelf();
}

TEST_F(Lobby, AFreshStoreOpensOnTheMainPanelWithEveryModeLocked) {
  Open();
  EXPECT_EQ(shownPanels(), std::vector<size_t>{0});
  EXPECT_EQ(label(menu()->EarningText), "0");
  for (const Mode& m : Modes()) {
    // Checked apart from Unlocked(), which also returns false for a missing button and would let
    // the next line pass for the wrong reason.
    ASSERT_TRUE((menu()->*m.button).get()) << m.name;
    EXPECT_FALSE(Unlocked(*menu(), m)) << m.name;
  }
  EXPECT_TRUE(t.Logged({"ZPW2_MM_"})) << "the first-visit event, while the player has never failed";
  EXPECT_TRUE(t.Logged({"menu: panel 0, the main menu"}));
  // The test does not fix which of the three tips is shown, so it accepts any of them.
  const std::string tip = label(menu()->LoadingText);
  EXPECT_TRUE(tip == MainMenuScript::kTips[0] || tip == MainMenuScript::kTips[1] || tip == MainMenuScript::kTips[2])
      << tip;
  // The world shows behind the menu and the clock runs, yet the cursor stays free: the main
  // panel counts as a panel.
  EXPECT_GT(Time::timeScale(), 0);
  EXPECT_TRUE(CursorCapture::PanelUp());
  EXPECT_FALSE(CursorCapture::Wanted(true));
}

TEST_F(Lobby, EveryButtonClicksAsItIsPressed) {
  Open();
  RecordingAudioBackend& heard = *AudioSystem::recording();
  // Counting from here leaves out any click sounds played while the lobby opened.
  const size_t before = heard.Plays("click").size();
  Click("Canvas/MainPanel/Settings");
  t.Frames(1);
  EXPECT_EQ(heard.Plays("click").size(), before + 1);
  Click("Canvas/SettingsPanel/Cancel");
  t.Frames(1);
  EXPECT_EQ(heard.Plays("click").size(), before + 2) << "one click a press, on every panel";
}

TEST_F(Lobby, APlayerWhoHasFailedOnceIsNotCountedAsFirstVisitAgain) {
  // Stored before Open(), since the lobby decides on the event as it comes in. With the key
  // untouched, the first test sees the same event logged.
  SavedState::Set(savekeys::FireBase, 1);
  Open();
  EXPECT_FALSE(t.Logged({"ZPW2_MM_"}));
}

TEST_F(Lobby, StoredUnlocksApplyOnEntry) {
  // Two modes out of five are unlocked, so the loop below catches both an unlock that was not
  // applied and one that spilled over to another mode.
  SavedState::Set(savekeys::SniperMode, 1);
  SavedState::Set(savekeys::ArcadeMode, 1);
  SavedState::Set(savekeys::TotalEarning, 1234);
  Open();
  EXPECT_EQ(label(menu()->EarningText), "1234");
  for (const Mode& m : Modes())
    EXPECT_EQ(Unlocked(*menu(), m), std::string(m.name) == "Sniper" || std::string(m.name) == "Arcade") << m.name;
}

// --- which panel an entry opens on ----------------------------------------------------------

struct EntryCase {
  // The two entry flags, the panel they should lead to and what remains of the story flag.
  const char* name;
  bool story, level;
  size_t panel;
  bool storyLeft;  // OnStoryLevelSelection after the entry
};

class LobbyEntry : public Lobby, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LobbyEntry, OpensOnThePanelTheFlagsSayAndConsumesOnlyThatOne) {
  const EntryCase& c = GetParam();
  // Both flags are static, so they can be set before any menu exists and are read when the scene
  // comes in.
  MainMenuScript::OnStoryLevelSelection = c.story;
  MainMenuScript::OnLevelSelection = c.level;
  Open();
  EXPECT_EQ(shownPanels(), std::vector<size_t>{c.panel});
  EXPECT_FALSE(MainMenuScript::OnLevelSelection);
  // With both flags set, the level flag wins: panel 1 opens, that flag is cleared, and the story
  // flag stays true for a later entry. With the story flag alone, panel 8 opens and the flag is
  // cleared.
  EXPECT_EQ(MainMenuScript::OnStoryLevelSelection, c.storyLeft);
}

INSTANTIATE_TEST_SUITE_P(Flags, LobbyEntry,
                         ::testing::Values(EntryCase{"none", false, false, 0, false},
                                           EntryCase{"campaign_next", true, false, 8, false},
                                           EntryCase{"level_selection", false, true, 1, false},
                                           EntryCase{"both_level_first", true, true, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lobby, AfterACampaignWinWithNextTheListOpensOnceAndTheNextEntryIsNormal) {
  MainMenuScript::OnStoryLevelSelection = true;  // as the gameplay scene's "next" leaves it
  Open();
  EXPECT_EQ(shownPanels(), std::vector<size_t>{8});
  EXPECT_TRUE(t.Logged({"menu: panel 8, the campaign list"}));
  // Loaded again in the same run: the first entry used up the flag, so this one falls back to
  // panel 0.
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(2);
  EXPECT_EQ(shownPanels(), std::vector<size_t>{0});
}

// --- videos ---------------------------------------------------------------------------------

TEST_F(Lobby, UnlockingSquadByItsLockLeavesSniperAndBombAndTheSniperWeaponAlone) {
  Open();
  // The lock sits on the mode panel, which must be up before the hit test can reach it. The frame
  // after it lets the change take effect before the click.
  menu()->EnableMenu(panel(1));
  t.Frames(1);
  Click("Canvas/ModePanel/Squad/Lock");
  t.Advance(ad_test::kVideoSeconds);
  EXPECT_EQ(SavedState::Get(savekeys::SquadMode), 1);
  for (const Mode& m : Modes()) EXPECT_EQ(Unlocked(*menu(), m), std::string(m.name) == "Squad") << m.name;
  EXPECT_EQ(SavedState::Get(savekeys::SniperMode), 0);
  EXPECT_EQ(Prefs::GetInt("SNIPER"), 0) << "the weapon is another key";
  // A handler left behind could answer a later video and give this reward again.
  EXPECT_EQ(RewardedVideos::handlerCount(), 0u) << "the reward clears the handlers";
}

// "refuse" loads a video that ends without a reward. With "none" no video loads at all, and Open()
// does not wait for one.
struct LobbyVideoRefused : Lobby, ::testing::WithParamInterface<const char*> {};

TEST_P(LobbyVideoRefused, AVideoClosedEarlyOrMissingUnlocksNothing) {
  Open(GetParam());
  // Called directly, so the mode panel need not be opened first.
  menu()->Watchvideo_ArcadeMode();
  t.Advance(2);
  EXPECT_EQ(SavedState::Get(savekeys::ArcadeMode), 0);
  EXPECT_FALSE(Unlocked(*menu(), Modes()[0]));
}

INSTANTIATE_TEST_SUITE_P(Videos, LobbyVideoRefused, ::testing::Values("refuse", "none"));

TEST_F(Lobby, AnUnlockedArcadeLeadsToTheMapScreen) {
  SavedState::Set(savekeys::ArcadeMode, 1);
  Open();
  menu()->EnableMenu(panel(1));
  t.Frames(1);
  Click("Canvas/ModePanel/Arcade");
  EXPECT_EQ(shownPanels(), std::vector<size_t>{2});
}

TEST_F(Lobby, FreeCashAddsExactlyTheAmountOfTheLastOfferOnceTheVideoIsWatched) {
  Open();
  // Set after Open(), so the first reward must add to the stored value as it is now: 20 + 50 = 70.
  SavedState::Set(savekeys::TotalEarning, 20);
  menu()->FreeCash(50);
  t.Advance(ad_test::kVideoSeconds);
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 70);
  EXPECT_EQ(label(menu()->EarningText), "70");
  // A second offer before the first reward replaces the amount.
  menu()->FreeCash(50);
  // Only the later offer pays: 70 + 80 = 150. Paying both would give 200.
  menu()->FreeCash(80);
  t.Advance(ad_test::kVideoSeconds);
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 150);
  EXPECT_EQ(label(menu()->EarningText), "150");
}

TEST_F(Lobby, TheFreeCoinsButtonPaysItsAmount) {
  Open();
  // The store is fresh and the test names no amount, so the 150 comes from the button's own setup
  // in the scene.
  Click("FreeCoins");
  t.Advance(ad_test::kVideoSeconds);
  EXPECT_EQ(label(menu()->EarningText), "150");
}

// --- the countdowns -------------------------------------------------------------------------

class LobbyCountdown : public Lobby {
 protected:
  // The countdown tests look at moments as little as 0.1 s apart, hence the finer frames.
  LobbyCountdown() : Lobby(FineSteps()) {}
};

// Networks with no interstitial to give, so the exit countdown runs uncovered.
const char* kNoInterstitials = R"({"max": {"latency": 0.1, "interstitial": {"fill": 0}},)"
                               R"( "admob": {"latency": 0.1, "interstitial": {"fill": 0}}})";

TEST_F(LobbyCountdown, ExitHidesTheMainPanelAtOnceAndAsksOnlyAfterTheCountdown) {
  Open("grant", kNoInterstitials);
  Click("Exit");
  EXPECT_FALSE(shown(0)) << "hidden at once";
  EXPECT_TRUE(menu()->loadingPanel->activeSelf());
  // 6.85 s is just before the end and 6.95 s just after it, so the two checks pin the end of the
  // countdown to a tenth of a second. Until then no entry of UIMenu is up, as the loading panel is
  // not one of them.
  t.Advance(6.85);
  EXPECT_TRUE(shownPanels().empty()) << "still counting";
  t.Advance(0.1);
  EXPECT_EQ(shownPanels(), std::vector<size_t>{6});
  EXPECT_FALSE(menu()->loadingPanel->activeSelf());
  EXPECT_TRUE(t.Logged({"menu: panel 6, the exit question"}));
  Click("Canvas/ExitPanel/Yes");
  // The test services count the request, so the run goes on and the number can be checked.
  EXPECT_EQ(device->quitRequests(), 1);
}

TEST_F(LobbyCountdown, NoOnTheExitQuestionGoesBackToTheMainPanel) {
  Open("grant", kNoInterstitials);
  Click("Exit");
  t.Advance(7);
  Click("Canvas/ExitPanel/No");
  EXPECT_EQ(shownPanels(), std::vector<size_t>{0});
  EXPECT_EQ(device->quitRequests(), 0);
}

TEST_F(LobbyCountdown, TheExitAdvertisementComesUpAndTheExitQuestionIsThereWhenItCloses) {
  Open();
  Click("Exit");
  // Waits for the advertisement itself instead of a fixed moment, since its arrival depends on the
  // network's latency as well as on the countdown.
  ASSERT_TRUE(ad_test::RunUntil(t, 7, [] { return svc::SimulatedAds::Get()->fullScreenOnScreen(); }));
  // Five seconds under the advertisement and one after it. The question must be up by then,
  // however much of the remaining countdown ran while the screen was covered.
  t.Advance(5);
  svc::SimulatedAds::Get()->CloseFullScreen();
  t.Advance(1);
  EXPECT_EQ(shownPanels(), std::vector<size_t>{6});
  Click("Canvas/ExitPanel/Yes");
  EXPECT_EQ(device->quitRequests(), 1);
}

// What the loading panel shows `at` seconds after the countdown starts: the exact label text,
// whether LoadingP_Native is on (advert) and whether LOADING_AD is on (notice).
struct CountdownCase {
  double at;
  const char* percent;
  bool advert, notice;
};

class CountdownAt : public LobbyCountdown, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownAt, ShowsItsPercentageAndLayers) {
  const CountdownCase& c = GetParam();
  Open();
  menu()->PlaySelection();
  t.Advance(c.at);
  EXPECT_EQ(label(menu()->loading_Text), c.percent);
  EXPECT_EQ(menu()->LoadingP_Native->activeSelf(), c.advert);
  EXPECT_EQ(menu()->LOADING_AD->activeSelf(), c.notice);
  EXPECT_TRUE(menu()->loadingPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Times, CountdownAt,
                         ::testing::Values(CountdownCase{0.525, "5%", true, false},
                                           CountdownCase{3.995, "48%", true, false},
                                           CountdownCase{4.555, "54%", true, true},
                                           CountdownCase{6.495, "85%", false, false},
                                           CountdownCase{6.895, "98%", false, false}));

TEST_F(LobbyCountdown, AnAdControllerIsAskedForTheExitAdvertisementAtSeventyPercent) {
  Open();
  GameObject* controller = GameObject::Create("AdsController");
  auto* ads = controller->AddComponent<CountingAds>();
  // Assigned after Open(), so from here on the menu's requests reach the counter.
  Adscaller::instance = ads;
  menu()->OnClickExit();
  // 5.95 s is just before the request and 6.05 s just after it.
  t.Advance(5.95);
  EXPECT_EQ(ads->exitAds, 0);
  t.Advance(0.1);
  EXPECT_EQ(ads->exitAds, 1);
  EXPECT_FALSE(menu()->LoadingP_Native->activeSelf());
  // Started 6.05 s into the exit countdown, before that one has ended. Seven more seconds are
  // enough for both, and the count staying at 1 shows that neither asked again.
  menu()->PlaySelection();  // the countdown without one
  t.Advance(7);
  EXPECT_EQ(ads->exitAds, 1);
  menu()->PlaySelection2();  // and with one, leaving the fire burning
  t.Advance(7);
  EXPECT_EQ(ads->exitAds, 2);
  EXPECT_TRUE(menu()->fireparticle->activeSelf());
  EXPECT_FALSE(menu()->fog->activeSelf());
  EXPECT_EQ(shownPanels(), std::vector<size_t>{1});
  // Between them these two calls ask for one exit and one level-selection advertisement, which
  // takes exitAds from 2 to 3.
  menu()->ShowAds();
  menu()->WatchVideoHere();
  EXPECT_EQ(ads->exitAds, 3);
  EXPECT_EQ(ads->levelSelectionAds, 1);
  EXPECT_EQ(ads->others, 0);
}

TEST_F(LobbyCountdown, PlayCountsDownToTheModeChoiceAndTheCampaignLoadsItsLevel) {
  Open();
  Click("Play");
  EXPECT_TRUE(menu()->fog->activeSelf());
  EXPECT_TRUE(menu()->fireparticle->activeSelf());
  t.Advance(6.95);
  EXPECT_EQ(shownPanels(), std::vector<size_t>{1});
  // The label keeps the last value written to it: the countdown ends on 99%, not 100%.
  EXPECT_EQ(label(menu()->loading_Text), "99%");
  EXPECT_FALSE(menu()->fog->activeSelf());
  EXPECT_FALSE(menu()->fireparticle->activeSelf());
  EXPECT_FALSE(menu()->loadingPanel->activeSelf());
  Click("Canvas/ModePanel/Campaign");
  EXPECT_EQ(shownPanels(), std::vector<size_t>{8});
  // Gives the newly opened campaign panel a frame before a button deep inside its scroller is
  // clicked.
  t.Frames(1);
  Click("Canvas/CampaignPanel/Scroller/Viewport/Content/Level1");
  Click("PlayLevel");
  // The level is not expected at once: RunUntilScene() gives it up to five seconds of game time.
  ASSERT_TRUE(RunUntilScene("square rounder env"));
  EXPECT_TRUE(t.Logged({"menu: campaign level 1 in 'square rounder env'"}));
}

TEST_F(Lobby, PlaySelection3OpensTheModeChoiceTwelveSecondsLater) {
  Open();
  menu()->PlaySelection3();
  EXPECT_TRUE(menu()->fog->activeSelf());
  // 11.9 s and 12.1 s bracket the twelve seconds. Unlike the Play countdown, this one leaves the
  // main panel up while it waits.
  t.Advance(11.9);
  EXPECT_EQ(shownPanels(), std::vector<size_t>{0});
  t.Advance(0.2);
  EXPECT_EQ(shownPanels(), std::vector<size_t>{1});
  EXPECT_FALSE(menu()->fog->activeSelf());
}

TEST_F(Lobby, EveryPanelOnItsOwnKeepsTheCursorFreeAndIsAnnounced) {
  Open();
  // Each pass starts with the previous panel up, so the list check also proves that EnableMenu()
  // hides it. UIMenuTitles needs an entry for each panel, or at() throws here; panel 6, for
  // example, must log "menu: panel 6, the exit question".
  for (size_t i = 0; i < menu()->UIMenu.size(); ++i) {
    SCOPED_TRACE(i);
    menu()->EnableMenu(panel(i));
    t.Frames(1);
    EXPECT_EQ(shownPanels(), std::vector<size_t>{i});
    EXPECT_FALSE(CursorCapture::Wanted(true)) << "a menu panel frees the cursor";
    EXPECT_TRUE(t.Logged({"menu: panel " + std::to_string(i) + ", " + menu()->UIMenuTitles.at(i)}));
  }
}

// --- the other buttons ----------------------------------------------------------------------

TEST_F(Lobby, EveryMainPanelButtonReachesItsScreen) {
  Open();
  struct Case {
    const char* button;
    size_t panel;
    const char* back;
  };
  // Each pass has to end on panel 0, because the next button to click is on the main panel.
  for (const Case& c : {Case{"Shop", 3, "Canvas/ShopPanel/Back"}, Case{"Settings", 4, "Canvas/SettingsPanel/Back"},
                        Case{"Credits", 7, "Canvas/CreditsPanel/Back"}}) {
    SCOPED_TRACE(c.button);
    Click(c.button);
    EXPECT_EQ(shownPanels(), std::vector<size_t>{c.panel});
    // Where a panel has no object at that path, the test returns to the main panel through the
    // menu itself.
    if (GameObject::Find(c.back)) {
      Click(c.back);
      EXPECT_EQ(shownPanels(), std::vector<size_t>{0});
    } else {
      menu()->EnableMenu(panel(0));
    }
  }
  Click("Garage");
  EXPECT_TRUE(t.Logged({"Garage"}));
  EXPECT_EQ(shownPanels(), std::vector<size_t>{0}) << "the menu stays usable whether or not the garage is there";
}

TEST_F(Lobby, ThePrivacyNoticeOpensAndClosesAndIsRemembered) {
  Open();
  Click("Privacy");
  ASSERT_TRUE(menu()->privacyPolicyPanel->activeSelf());
  Click("Canvas/PrivacyNotice/Close");
  EXPECT_FALSE(menu()->privacyPolicyPanel->activeSelf());
  EXPECT_EQ(SavedState::Get(savekeys::privacypolicy), 1);
}

TEST_F(Lobby, LinksOpenOnlyWhatTheSettingsConfigure) {
  Open();
  Click("RateUs");
  Click("MoreApps");
  menu()->visitPrivacyPolicy();
  EXPECT_TRUE(device->openedLinks().empty()) << "nothing is configured in this run";
  EXPECT_TRUE(t.Logged({"no address for the store page is configured", "links.appId"}));
  // The two calls differ in their scheme: the script address lands in the refused list, and the
  // web address is the sole entry in the opened list.
  menu()->PrivacyPolicy("javascript:alert(1)");
  EXPECT_EQ(device->refusedLinks(), std::vector<std::string>{"javascript:alert(1)"});
  menu()->PrivacyPolicy("https://example.org/privacy");
  EXPECT_EQ(device->openedLinks(), std::vector<std::string>{"https://example.org/privacy"});
}

class LobbyWithLinks : public Lobby {
 protected:
  // Static because it is called to build the base class's argument, before this object exists.
  static ApplicationOptions Links() {
    ApplicationOptions o;
    o.settings["links.appId"] = "com.example.game";
    o.settings["links.publisher"] = "Some Studio";
    o.settings["links.privacyPolicy"] = "https://example.org/privacy";
    return o;
  }
  LobbyWithLinks() : Lobby(Links()) {}
};

TEST_F(LobbyWithLinks, RateUsMoreAppsAndThePolicyOpenTheirConfiguredAddresses) {
  Open();
  Click("RateUs");
  Click("MoreApps");
  // The notice has to be open before its ReadPolicy button can be clicked.
  Click("Privacy");
  Click("Canvas/PrivacyNotice/ReadPolicy");
  // Links are recorded in click order. The publisher is percent-encoded into the query: the colon
  // after "pub" becomes %3A and the space in "Some Studio" becomes %20.
  EXPECT_EQ(device->openedLinks(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.game",
                                      "https://play.google.com/store/search?q=pub%3ASome%20Studio&c=apps",
                                      "https://example.org/privacy"}));
}

TEST_F(Lobby, SmallOperationsDoWhatTheySay) {
  Open();
  menu()->RewardedVideo();
  // No time passes between the call and this check, so the key is written at once without a video
  // being watched.
  EXPECT_EQ(SavedState::Get(savekeys::UnlockWeapon), 1);
  menu()->WarningMsg();
  EXPECT_TRUE(menu()->WarningObj->activeSelf());
  // The tween is looked for after two frames, not straight after the call.
  t.Frames(2);
  EXPECT_TRUE(Tween::IsTweening(*menu()->WarningObj.get(), "punch"));
  menu()->AnimateMainMenu();
  t.Frames(2);
  for (const char* id : {"Play02", "Play03", "Play04", "Play05"}) EXPECT_TRUE(Tween::IsTweening(id)) << id;
  // Hidden first, so that the check below can tell that Back_To_MainMenu() brought it back.
  menu()->playbutton->SetActive(false);
  menu()->Back_To_MainMenu();
  EXPECT_TRUE(menu()->playbutton->activeSelf());
  menu()->ShowAds();  // no ad controller in this run: skipped, nothing said
  menu()->WatchVideoHere();
  // A non-zero amount is stored first, otherwise reading 0 after DeleteAll() would prove nothing.
  SavedState::Set(savekeys::TotalEarning, 500);
  menu()->DeleteAll();
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 0);
}

}  // namespace
