// The lobby's campaign list (panel 8) as generated: which levels are playable, where the list
// scrolls to, and which gameplay scene a level or survival loads, in agreement with the
// level catalogue the gameplay side reads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "game/frontend/LoadingFill.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/MainMenuScript.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// gtest builds the fixture anew for each test, so each one gets its own TestApp. A test calls
// OpenList before it uses level() or the checks built on it, because they read through list.
class CampaignList : public ::testing::Test {
 protected:
  TestApp t;

  // Opens the lobby straight on the list, as a return from a campaign "next" does.
  void OpenList() {
    // The flag goes up before the load so that the lobby finds it when it starts; the two frames
    // after the load let its scripts run. The ASSERTs end just this helper, not the test that
    // called it, and they need it to return void.
    MainMenuScript::OnStoryLevelSelection = true;
    ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
    t.Frames(2);
    ASSERT_TRUE(MainMenuScript::instance);
    list = MainMenuScript::instance->UIMenu.at(MainMenuScript::kCampaignPanel)->GetComponent<LevelSelectionScript>();
    ASSERT_TRUE(list) << "panel 8 is the campaign list";
  }
  Button& level(size_t i) const { return *list->MissionslevelsHolder.at(i).get(); }
  // True just when both lock children are active themselves, whatever their parents are.
  bool locksShown(size_t i) const {
    return level(i).transform().GetChild(LevelSelectionScript::kLockChildA)->gameObject().activeSelf() &&
           level(i).transform().GetChild(LevelSelectionScript::kLockChildB)->gameObject().activeSelf();
  }
  bool highlighted(size_t i) const {
    return level(i).transform().Find(LevelSelectionScript::kHighlight)->gameObject().activeSelf();
  }
  // Loading a scene takes some frames, so this steps one at a time and gives up after 200. The
  // name is checked before each frame, so a scene that is already active costs none.
  bool RunUntilScene(const std::string& name) {
    for (int i = 0; i < 200 && Application::Current().activeScene()->name() != name; ++i) t.Frames(1);
    return Application::Current().activeScene()->name() == name;
  }

  // Points into the lobby scene that OpenList loaded last. Loading the lobby again makes another
  // list, so the pointer has to be taken again through OpenList.
  LevelSelectionScript* list = nullptr;
};

// The stored progress, the level index that must be preselected for it, and the scroll position
// from 0 at the first level to 1 at the last.
struct ProgressCase {
  int objectiveHandler;
  int preselected;
  float scroll;
};

// WithParamInterface adds the parameter to the existing fixture, which keeps OpenList and its
// helpers usable here.
class CampaignProgress : public CampaignList, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(CampaignProgress, UnlocksUpToTheProgressScrollsThereAndPreselectsIt) {
  const ProgressCase& c = GetParam();
  // Stored before the list opens, because the list takes its locks from the progress while it is
  // being built.
  SavedState::Set(savekeys::ObjectiveHandler, c.objectiveHandler);
  OpenList();
  // An ASSERT, since the loop below reaches up to index 14.
  ASSERT_EQ(list->MissionslevelsHolder.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    const size_t at = static_cast<size_t>(i);
    // With progress 7, levels 0 to 7 take taps, 8 to 14 show their locks, and 7 alone is
    // highlighted.
    EXPECT_EQ(level(at).interactable(), i <= c.preselected) << "level " << i;
    EXPECT_EQ(locksShown(at), i > c.preselected) << "level " << i;
    EXPECT_EQ(highlighted(at), i == c.preselected) << "level " << i;
  }
  EXPECT_FLOAT_EQ(list->MissionScroller->horizontalNormalizedPosition(), c.scroll);
  EXPECT_EQ(LevelManegs::Levelindex, c.preselected);
  // The first showing keeps the play button back until a level is tapped.
  EXPECT_FALSE(list->CampaignPlayBtn->activeSelf());
  EXPECT_FALSE(list->hand->activeSelf());
}

// The scroll is the preselected index over the last one: 0/14, 7/14 = 0.5 and 14/14. A progress of
// 30 lies beyond the last level and is held at index 14.
INSTANTIATE_TEST_SUITE_P(Progress, CampaignProgress,
                         ::testing::Values(ProgressCase{0, 0, 0.0f}, ProgressCase{7, 7, 0.5f},
                                           ProgressCase{30, 14, 1.0f}));

TEST_F(CampaignList, ALockedLevelDoesNotTakeATapAndAnOpenOneShowsThePlayButton) {
  OpenList();
  // Without stored progress just index 0 is open. Indices start at 0, so index 1 is the second
  // level, and the click reports false because its button is not interactable.
  EXPECT_FALSE(UI::ClickObject(level(1).gameObject())) << "level 2 is locked";
  ASSERT_TRUE(UI::ClickObject(level(0).gameObject()));
  EXPECT_TRUE(list->CampaignPlayBtn->activeSelf());
  EXPECT_TRUE(list->hand->activeSelf());
  EXPECT_EQ(LevelManegs::Levelindex, 0);
}

TEST_F(CampaignList, AShowingAfterTheFirstKeepsThePlayButtonWithThePreselectedLevel) {
  SavedState::Set(savekeys::ObjectiveHandler, 3);
  OpenList();
  // Going to panel 1 and back to panel 8 shows the same list a second time. No level is tapped in
  // this test, so the play button can come from that second showing alone.
  MainMenuScript::instance->EnableMenu(MainMenuScript::instance->UIMenu.at(1).get());
  MainMenuScript::instance->EnableMenu(MainMenuScript::instance->UIMenu.at(8).get());
  t.Frames(1);
  EXPECT_TRUE(list->CampaignPlayBtn->activeSelf());
  EXPECT_TRUE(highlighted(3));
}

TEST_F(CampaignList, ARewardUnlocksALevelUntilTheListIsBuiltAgain) {
  OpenList();
  // Called directly, as if the reward had been earned. The unlock changes the buttons that are on
  // screen and leaves the stored progress at 0, which is why the list built by the second OpenList
  // locks level 5 again.
  list->SelectLevel_WatchVideo(5);
  EXPECT_TRUE(level(5).interactable());
  EXPECT_FALSE(locksShown(5));
  EXPECT_TRUE(highlighted(5));
  EXPECT_EQ(LevelManegs::Levelindex, 5);
  EXPECT_EQ(SavedState::Get(savekeys::ObjectiveHandler), 0) << "not stored";
  OpenList();
  EXPECT_FALSE(level(5).interactable());
}

TEST_F(CampaignList, Level8PlaysInMission6sSceneInCampaignMode) {
  SavedState::Set(savekeys::ObjectiveHandler, 8);
  LevelSelectionScript::SurvivalMode = true;  // left from an earlier survival game
  OpenList();
  ASSERT_TRUE(UI::ClickObject(level(8).gameObject()));
  ASSERT_TRUE(UI::ClickObject("PlayLevel"));
  EXPECT_TRUE(list->Loading->activeSelf());
  // The loading panel is active right after the tap, while its bar is checked one frame later,
  // once its script has had a frame to run.
  t.Frames(1);
  EXPECT_TRUE(LoadingFill::instance) << "the loading screen's bar fills while the level loads";
  // Copied while the lobby is still loaded, because the menu object it comes from belongs to the
  // scene being left.
  const std::string mission6 = MainMenuScript::instance->Mission6;
  ASSERT_TRUE(RunUntilScene(mission6));
  EXPECT_TRUE(LevelSelectionScript::StoryMode);
  EXPECT_FALSE(LevelSelectionScript::SurvivalMode) << "campaign clears survival";
  EXPECT_EQ(LevelManegs::Levelindex, 8);
  EXPECT_EQ(PlayModes::Current(), PlayMode::Campaign);
}

TEST_F(CampaignList, SurvivalPlaysLevel8InMission5sScene) {
  SavedState::Set(savekeys::ObjectiveHandler, 3);
  // Progress 3 preselects level 3, so the index 8 expected at the end must come from the survival
  // button and not from the list.
  OpenList();
  ASSERT_TRUE(UI::ClickObject("Canvas/CampaignPanel/Survival"));
  const std::string mission5 = MainMenuScript::instance->Mission5;
  ASSERT_TRUE(RunUntilScene(mission5));
  EXPECT_TRUE(LevelSelectionScript::StoryMode);
  EXPECT_TRUE(LevelSelectionScript::SurvivalMode);
  EXPECT_EQ(LevelManegs::Levelindex, 8);
}

TEST_F(CampaignList, TheModeChoicesSurvivalOnceUnlockedStartsSurvivalToo) {
  SavedState::Set(savekeys::SurvivalModeUnlocked, 1);
  // Loads the lobby without OpenList, since this way into survival starts at the mode panel and
  // does not touch the list; list stays null here.
  ASSERT_TRUE(SceneManager::LoadNow("LobbyScene"));
  t.Frames(2);
  MainMenuScript* menu = MainMenuScript::instance.get();
  menu->EnableMenu(menu->UIMenu.at(1).get());
  t.Frames(1);
  ASSERT_TRUE(UI::ClickObject("Canvas/ModePanel/Survival"));
  ASSERT_TRUE(RunUntilScene(LevelCatalogue::SurvivalScene().data()));
  EXPECT_EQ(PlayModes::Current(), PlayMode::Survival);
}

// The lobby's scene names and the catalogue the gameplay side (and "next") reads agree.
TEST_F(CampaignList, TheLobbysScenesAreTheCatalogues) {
  OpenList();
  // The loop runs one past the last level on purpose. With 15 levels the indices are 0 to 14, and
  // 15 checks that the sources also agree on a level that does not exist.
  for (int level = 0; level <= LevelCatalogue::kCampaignLevels; ++level) {
    EXPECT_EQ(LevelSelectionScript::SceneOfLevel(level), LevelCatalogue::CampaignScene(level)) << level;
    EXPECT_EQ(LevelSelectionScript::SceneOfLevel(level), PlayModes::Enter(PlayMode::Campaign, level)) << level;
  }
  EXPECT_EQ(LevelSelectionScript::SurvivalScene(), LevelCatalogue::SurvivalScene());
  EXPECT_EQ(LevelSelectionScript::SurvivalScene(), PlayModes::Enter(PlayMode::Survival, 0));
  EXPECT_EQ(list->MissionslevelsHolder.size(), static_cast<size_t>(LevelCatalogue::kCampaignLevels));
}

TEST_F(CampaignList, ALevelWithoutASceneLoadsNothing) {
  OpenList();
  // No button stands for index 15, so the index is set by hand and the load step is called
  // directly. The frames after it give a load that was started anyway a chance to show.
  LevelManegs::Levelindex = 15;
  list->LoadingDelay2();
  t.Frames(3);
  EXPECT_EQ(Application::Current().activeScene()->name(), "LobbyScene");
  EXPECT_TRUE(t.Logged({"level 15 has no gameplay scene"}));
}

}  // namespace
