// The level-mode menus on their generated scenes, and the versus scene they lead to, driven
// by clicks through the hit test and by the back key ("Cancel") through the virtual device.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/actors/EnemiesGen_PPvsMode.h"
#include "game/actors/KillRouting.h"
#include "game/frontend/Menu.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"
#include "tests/support/ModeGuard.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::ModeGuard;
using testing_support::TestApp;

namespace {

std::string ActiveScene() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->name() : "<none>";
}

// A missing object counts as inactive, so a true result proves that the path exists and that its
// parents are on too, while a false one does not tell a hidden object from an absent one.
bool Active(std::string_view path) {
  GameObject* o = GameObject::Find(path);
  return o && o->activeInHierarchy();
}

// The app is built with the fixture, before the test body runs, so a test can write saved values
// first and then call Open to load a scene that sees them.
struct MenuScene : ::testing::Test {
  std::unique_ptr<TestApp> t = std::make_unique<TestApp>();
  // Null until Open sets it, so quitRequests() can be read only after that call.
  TestAppServices* device = nullptr;
  // The test services are put in place before the scene loads, and one frame runs before the
  // caller looks at anything. A failed ASSERT here leaves this helper only, not the calling test.
  void Open(const char* scene) {
    device = &App::Use<TestAppServices>();
    ASSERT_TRUE(SceneManager::LoadNow(scene));
    t->Frames(1);
  }
  // One whole key press: two frames run between the tap and the caller's next check, so calls can
  // follow one another as separate presses.
  void Back() {
    Input::Virtual().Tap("Cancel");
    t->Frames(2);
  }
  Menus_Script_Handler* Handler() {
    GameObject* o = GameObject::Find("MenusHandler");
    return o ? o->GetComponent<Menus_Script_Handler>() : nullptr;
  }
};

// Pairs the saved unlock value with the number of level buttons expected to be open. The two
// differ when nothing is stored and when the value exceeds the twelve buttons.
struct UnlockCase {
  int stored;  // -1: never stored
  int open;
};
struct LevelLocks : MenuScene, ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelLocks, TheFirstUnlockedLevelsAreOpenAndTheRestLocked) {
  // Written before the scene loads. For -1 the write is skipped, which leaves the key absent, a
  // different case from a stored 0.
  if (GetParam().stored >= 0) SavedState::Set(savekeys::unlockLevel, GetParam().stored);
  Open("ModeMenu");
  t->Advance(5.1);  // the opening loading screen
  ASSERT_TRUE(UI::ClickObject("Canvas/MainScreen/ModesButton"));
  ASSERT_TRUE(UI::ClickObject("Canvas/GameModeScreen/LevelsButton"));
  ASSERT_TRUE(Active("Canvas/LevelScreen"));
  for (int n = 1; n <= 12; ++n) {
    GameObject* b = GameObject::Find("Canvas/LevelScreen/Level" + std::to_string(n));
    ASSERT_TRUE(b);
    // Levels count from 1, so with 4 open, levels 1 to 4 are clickable without a lock image and
    // levels 5 to 12 are the reverse.
    const bool open = n <= GetParam().open;
    EXPECT_EQ(b->GetComponent<Button>()->interactable(), open) << "level " << n;
    EXPECT_EQ(b->transform().Find("Lock")->gameObject().GetComponent<Image>()->enabled(), !open) << "level " << n;
  }
  // The handler keeps the value as stored, not capped: 30 stays 30 although only twelve buttons
  // open. An absent key reads as 1.
  EXPECT_EQ(Handler()->playerPrefUnlockValue, GetParam().stored < 0 ? 1 : GetParam().stored);
}

// The cases cover the edges: nothing stored opens level 1, a stored 0 opens none, 12 opens exactly
// all, and 30 still opens 12.
INSTANTIATE_TEST_SUITE_P(ModeMenus, LevelLocks,
                         ::testing::ValuesIn(std::vector<UnlockCase>{{-1, 1}, {0, 0}, {4, 4}, {12, 12}, {30, 12}}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so -1 needs
                           // a name of its own; its minus sign would be rejected.
                           return info.param.stored < 0 ? std::string("NeverStored")
                                                        : "unlocked" + std::to_string(info.param.stored);
                         });

TEST_F(MenuScene, BackOnTheMainScreenQuitsAndAfterPlayItStepsBackFirst) {
  Open("ModeMenu");
  t->Advance(5.1);
  Back();
  // The test device counts quit requests and the app keeps running, so the same scene can be
  // driven further and the count compared after each press.
  EXPECT_EQ(device->quitRequests(), 1);
  ASSERT_TRUE(UI::ClickObject("Canvas/MainScreen/PlayButton"));
  EXPECT_TRUE(Active("Canvas/LevelScreen"));
  EXPECT_FALSE(Active("Canvas/MainScreen"));
  Back();
  EXPECT_EQ(device->quitRequests(), 1) << "the first press steps back";
  EXPECT_TRUE(Active("Canvas/MainScreen"));
  EXPECT_FALSE(Active("Canvas/LevelScreen"));
  Back();
  EXPECT_EQ(device->quitRequests(), 2);
}

TEST_F(MenuScene, AChosenLevelIsStoredAndPlayedInTheLevelModeScene) {
  ModeGuard guard;
  // Level 3 has to be unlocked, or its button would not be interactable for the click below.
  SavedState::Set(savekeys::unlockLevel, 3);
  Open("ModeMenu");
  t->Advance(5.1);
  ASSERT_TRUE(UI::ClickObject("Canvas/MainScreen/PlayButton"));
  ASSERT_TRUE(UI::ClickObject("Canvas/LevelScreen/Level3"));
  // Checked before any further frame, so the choice is stored by the click itself; the scene
  // change is checked two frames later.
  EXPECT_EQ(SavedState::Get(savekeys::Selected_level), 3);
  t->Frames(2);
  ASSERT_EQ(ActiveScene(), "LevelModeScene");
  EXPECT_EQ(PlayModes::Current(), PlayMode::Arcade);
  // The saved level counts from 1 and this index from 0, so level 3 becomes 2.
  EXPECT_EQ(LevelManegs::Levelindex, 2);
}

TEST_F(MenuScene, VersusWithNoCountWarnsForThreeSecondsAndStoresNothing) {
  Open("ModeMenu");
  t->Advance(5.1);
  ASSERT_TRUE(UI::ClickObject("Canvas/MainScreen/ModesButton"));
  ASSERT_TRUE(UI::ClickObject("Canvas/GameModeScreen/VersusButton"));
  ASSERT_TRUE(UI::ClickObject("Canvas/VersusScreen/FightButton"));
  EXPECT_TRUE(Active("Canvas/VersusScreen/Warning"));
  // The two steps bracket the three seconds: the warning is still up at 2.9 and gone by 3.1.
  t->Advance(2.9);
  EXPECT_TRUE(Active("Canvas/VersusScreen/Warning"));
  t->Advance(0.2);
  EXPECT_FALSE(Active("Canvas/VersusScreen/Warning"));
  // Asks for the key itself, since reading a value could not tell an absent key from a default.
  EXPECT_FALSE(Prefs::HasKey("enemiesSpawn"));
  EXPECT_EQ(ActiveScene(), "ModeMenu");
}

TEST_F(MenuScene, VersusWithFiveStoresItAndOpensTheVersusScene) {
  ModeGuard guard;
  Open("ModeMenu");
  t->Advance(5.1);
  ASSERT_TRUE(UI::ClickObject("Canvas/MainScreen/ModesButton"));
  ASSERT_TRUE(UI::ClickObject("Canvas/GameModeScreen/VersusButton"));
  auto* dropdown = GameObject::Find("Canvas/VersusScreen/EnemyCount")->GetComponent<Dropdown>();
  dropdown->SetValue(5);
  ASSERT_TRUE(UI::ClickObject("Canvas/VersusScreen/FightButton"));
  // The dropdown value is stored as it is, with no offset, and already at the click, before the
  // versus scene loads.
  EXPECT_EQ(SavedState::Get(savekeys::enemiesSpawn), 5);
  t->Frames(2);
  EXPECT_EQ(ActiveScene(), "VsModeScene");
}

TEST_F(MenuScene, HomeGoesBackToTheLobby) {
  Open("ModeMenu");
  t->Advance(5.1);
  ASSERT_TRUE(UI::ClickObject("Canvas/MainScreen/HomeButton"));
  t->Frames(2);
  EXPECT_EQ(ActiveScene(), "LobbyScene");
}

// The simple menu.
TEST_F(MenuScene, TheSimpleMenuStartsAFreshStoreWithThreeHundredCoins) {
  Open("SimpleMenu");
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 300);
  // Shows that the 300 was written to the store and is not just a default returned by the read
  // above.
  EXPECT_TRUE(Prefs::HasKey("TotalEarning"));
  EXPECT_EQ(GameObject::Find("Canvas/Coins/Balance")->GetComponent<Text>()->text(), "300");
}

TEST_F(MenuScene, TheSimpleMenuKeepsAStoredBalance) {
  // Below the starting 300, so the test would notice a balance being topped up or overwritten on
  // load.
  SavedState::Set(savekeys::TotalEarning, 40);
  Open("SimpleMenu");
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), 40);
  EXPECT_EQ(GameObject::Find("Canvas/Coins/Balance")->GetComponent<Text>()->text(), "40");
}

// One back press on the simple menu: what is opened beforehand, and which overlays should be
// showing afterwards.
struct BackCase {
  const char* name;
  const char* open;  // the button that opens the overlay first, or null
  bool exitAfter;
  bool videoAfter, privacyAfter;
};
struct MenuBack : MenuScene, ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuBack, OnePressActsOnTheOverlayThatIsOpen) {
  const BackCase& c = GetParam();
  Open("SimpleMenu");
  if (c.open) {
    ASSERT_TRUE(UI::ClickObject(c.open));
  }
  Back();
  auto* menu = GameObject::Find("Menu")->GetComponent<Menu>();
  EXPECT_EQ(Active("Canvas/ExitPanel"), c.exitAfter);
  // The menu's own flag has to agree with the panel on screen, so both are checked against the
  // same expected value.
  EXPECT_EQ(menu->isExit(), c.exitAfter);
  EXPECT_EQ(Active("Canvas/WatchVideoPanel"), c.videoAfter);
  EXPECT_EQ(Active("Canvas/PrivacyPolicyPanel"), c.privacyAfter);
  EXPECT_TRUE(Active("Canvas/MainMenuPanel")) << "the menu shows under the exit question, and again once an overlay closes";
  // Back only opens or closes the exit question here; in none of the cases does it ask the device
  // to quit.
  EXPECT_EQ(device->quitRequests(), 0);
}

// Exit is expected only in the first case: with nothing open the press raises the question, while
// after QuitButton has raised it the same press takes it away.
INSTANTIATE_TEST_SUITE_P(ModeMenus, MenuBack,
                         ::testing::ValuesIn(std::vector<BackCase>{
                             {"NothingOpenShowsTheExitQuestion", nullptr, true, false, false},
                             {"ExitQuestionCloses", "Canvas/MainMenuPanel/QuitButton", false, false, false},
                             {"WatchVideoCloses", "Canvas/MainMenuPanel/CoinsButton", false, false, false},
                             {"PrivacyNoticeCloses", "Canvas/MainMenuPanel/PrivacyButton", false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScene, ASecondBackPressClosesTheExitQuestionOverTheMenu) {
  Open("SimpleMenu");
  Back();
  EXPECT_TRUE(Active("Canvas/ExitPanel"));
  EXPECT_TRUE(Active("Canvas/MainMenuPanel"));
  Back();
  EXPECT_FALSE(Active("Canvas/ExitPanel"));
  EXPECT_TRUE(Active("Canvas/MainMenuPanel"));
}

TEST_F(MenuScene, PlayShowsTheWeaponPanelAfterSevenSecondsOfLoading) {
  Open("SimpleMenu");
  ASSERT_TRUE(UI::ClickObject("Canvas/MainMenuPanel/PlayButton"));
  EXPECT_TRUE(Active("Canvas/Loading"));
  // Just short of the seven seconds; the next step reaches 7.1, when the loading screen must have
  // given way to the weapon panel.
  t->Advance(6.9);
  EXPECT_FALSE(Active("Canvas/GunSelectionPanel"));
  t->Advance(0.2);
  EXPECT_FALSE(Active("Canvas/Loading"));
  EXPECT_TRUE(Active("Canvas/GunSelectionPanel"));
  ASSERT_TRUE(UI::ClickObject("Canvas/GunSelectionPanel/Mode2"));
  EXPECT_EQ(SavedState::Get(savekeys::ModeIndex), 2);
  t->Frames(2);
  EXPECT_EQ(ActiveScene(), "ModeMenu");
}

// The versus scene itself.
struct Versus : ::testing::Test {
  // Declared before the app, so it is built first and destroyed last, after the app has gone.
  ModeGuard guard;
  std::unique_ptr<TestApp> t = std::make_unique<TestApp>();
  // Stores the group count under the key that the menu's fight button writes, which lets these
  // tests skip the menu. It must be stored before the load, and both instances must exist before a
  // test uses them.
  void Open(int groups) {
    SavedState::Set(savekeys::enemiesSpawn, groups);
    ASSERT_TRUE(SceneManager::LoadNow("VsModeScene"));
    t->Frames(2);
    ASSERT_TRUE(GameManager::instance);
    ASSERT_TRUE(EnemiesGen_PPvsMode::instance) << "the versus set-up did not start";
  }
};

TEST_F(Versus, ThreeChosenGroupsAreOnWithOneCompanion) {
  Open(3);
  // Groups count from 0, so three chosen groups means 0 to 2 are on and 3 to 11 are off.
  for (int g = 0; g < 12; ++g)
    EXPECT_EQ(Active("Versus/EnemyGroups/EnemyGroup" + std::to_string(g)), g < 3) << "group " << g;
  EXPECT_TRUE(Active("Versus/Companions/Companion0"));
  EXPECT_FALSE(Active("Versus/Companions/Companion1"));
  // Two enemies to a group: three groups give 6, and the two groups of the next test give 4.
  EXPECT_EQ(EnemiesGen_PPvsMode::instance->total_enemies, 6);
}

TEST_F(Versus, DowningEveryActiveEnemyWinsTheFight) {
  Open(2);
  // Copied before the first kill, so the loop bound stays fixed whatever happens to the field
  // during the fight.
  const int total = EnemiesGen_PPvsMode::instance->total_enemies;
  ASSERT_EQ(total, 4);
  for (int k = 0; k < total; ++k) {
    // Checked before each kill, after 0, 1, 2 and 3 of the four, so a win declared early fails the
    // test.
    EXPECT_NE(GameManager::instance->ending(), GameManager::Ending::Success) << "after " << k << " kills";
    ASSERT_TRUE(KillRouting::KillOne());
    t->Frames(1);
  }
  EXPECT_EQ(GameManager::instance->ending(), GameManager::Ending::Success);
  // Confirms that the count matched the enemies really present: once that many are down, there is
  // nobody left to kill.
  EXPECT_FALSE(KillRouting::KillOne()) << "no enemy is left standing in the groups that were on";
  // The ending is set as soon as the last enemy falls, but the panel is looked for only after this
  // wait.
  t->Advance(5.2);
  EXPECT_TRUE(GameObject::Find("SuccessPanel"));
}

TEST_F(Versus, FallingInTheFightLosesIt) {
  Open(4);
  ASSERT_TRUE(FPSPlayer::instance);
  t->Advance(1);
  FPSPlayer::instance->ApplyDamage(1000, nullptr, false);  // and the revival offer runs out
  bool failed = false;
  // Runs frame by frame and stops once the panel appears; the cap of 900 frames keeps a panel that
  // never comes from hanging the test.
  for (int i = 0; i < 15 * 60 && !failed; ++i) {
    t->Frames(1);
    failed = GameObject::Find("Canvas/FailedPanel") != nullptr;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(GameManager::instance->ending(), GameManager::Ending::Failure);
}

}  // namespace
