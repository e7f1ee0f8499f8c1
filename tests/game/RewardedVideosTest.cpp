// The rewarded-video dispatcher over the ad controllers and the simulated networks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/Clock.h"
#include "engine/scene/Prefabs.h"
#include "game/device/InternetCK_Handler.h"
#include "game/ads/AdIDs.h"
#include "game/ads/RewardedVideos.h"
#include "services/ads/SimulatedAds.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

// The handlers push their names into `calls`, so a test can read from it which ones ran, how often
// and in what order.
struct Dispatcher : ::testing::Test {
  TestApp t;
  std::vector<std::string> calls;

  // The name is captured by copy because the handler runs after this call has returned. `this` is
  // captured as well, so a handler must not run once the fixture is gone.
  void Subscribe(const std::string& name) {
    RewardedVideos::videocomplete_add([this, name] { calls.push_back(name); });
  }
  // The controllers up, with a video loaded, answering as `answer` says.
  void Ready(const std::string& answer) {
    ad_test::WriteAds(t, ad_test::RewardedAnswer(answer));
    ad_test::ConfigureUnits();
    ad_test::MakeControllers();
    // With "none" there is no video to wait for, and the wait would fail. A failed ASSERT leaves
    // just this helper, not the test that called it.
    if (answer != "none") {
      ASSERT_TRUE(ad_test::WaitForVideo(t));
    }
    t.Advance(0.5);
  }
};

TEST_F(Dispatcher, SwitchOffShowsNothingAndNeverRewards) {
  Ready("grant");
  // Turned off after a video has loaded, so the refusal comes from the switch and not from a lack
  // of videos.
  AdIDs::Check_AD_Vd = false;
  Subscribe("a");
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Advance(3);
  EXPECT_TRUE(calls.empty());
  // Being switched off is a silent refusal: neither log line appears, unlike the case with no
  // video to show.
  EXPECT_EQ(t.CountLogged("rewarded video"), 0);
  EXPECT_EQ(t.CountLogged("NoAd"), 0);
}

TEST_F(Dispatcher, TwoSubscriptionsWithoutAClearBothRunInOrder) {
  Subscribe("first");
  Subscribe("second");
  // Called directly, with no ad controllers made. The handlers run before it returns, so `calls`
  // can be checked at once.
  RewardedVideos::give_Reward();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Dispatcher, RewardWithAnEmptyListOnlyLogs) {
  RewardedVideos::give_Reward();
  EXPECT_EQ(t.CountLogged("Manager Controller Give Reward."), 1);
  EXPECT_TRUE(calls.empty());
}

// The first handler empties the list while the reward is still being handed out. "after" must run
// all the same, so the dispatch cannot simply walk the live list; the clear shows in the count of
// 0 afterwards.
TEST_F(Dispatcher, AHandlerThatClearsTheListDoesNotStopTheOthersOfThisReward) {
  RewardedVideos::videocomplete_add([this] {
    calls.push_back("clearer");
    RewardedVideos::removeall_rewardevent();
  });
  Subscribe("after");
  RewardedVideos::give_Reward();
  EXPECT_EQ(calls, (std::vector<std::string>{"clearer", "after"}));
  EXPECT_EQ(RewardedVideos::handlerCount(), 0u);
}

TEST_F(Dispatcher, TheListIsEmptyInEachNewRun) {
  Subscribe("left over");
  t.Restart();
  EXPECT_EQ(RewardedVideos::handlerCount(), 0u);
}

TEST_F(Dispatcher, AWatchedVideoRewardsOnceLaterNeverInsideTheCall) {
  Ready("grant");
  Subscribe("reward");
  eng::Time::SetTimeScale(0);  // a paused game still gets its reward
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(RewardedVideos::videoShowing());
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [] { return !RewardedVideos::videoShowing(); }));
  EXPECT_EQ(calls, (std::vector<std::string>{"reward"}));
  // Two more seconds give a duplicate reward time to show up.
  t.Advance(2);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the game's own pause is put back";
}

TEST_F(Dispatcher, APressWhileAVideoPlaysShowsNoSecondOne) {
  Ready("refuse");
  Subscribe("reward");
  // No time passes between the two calls, so the first video is still up when the second press
  // comes.
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  EXPECT_EQ(t.CountLogged("rewarded video: one is already on screen"), 1);
}

TEST_F(Dispatcher, AVideoClosedBeforeItsEndShowsButNeverRewards) {
  Ready("refuse");
  Subscribe("reward");
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  EXPECT_TRUE(RewardedVideos::videoShowing());
  t.Advance(0.3);
  EXPECT_TRUE(RewardedVideos::videoShowing()) << "on screen until the viewer closes it";
  ASSERT_TRUE(ad_test::RunUntil(t, 2, [] { return !RewardedVideos::videoShowing(); }));
  // Extra time after the close, to catch a reward that arrives late.
  t.Advance(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(RewardedVideos::handlerCount(), 1u);  // left for the next screen to clear
}

TEST_F(Dispatcher, NoVideoShowsNothingAndSaysSo) {
  Ready("none");
  Subscribe("reward");
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Advance(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(t.CountLogged("rewarded video: no video to show"), 1);
}

TEST_F(Dispatcher, WithoutAdControllersThereIsNoVideo) {
  Subscribe("reward");
  // No controllers were made in this test, so the call has to cope with their absence.
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Advance(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(RewardedVideos::videoShowing());
}

// With the connectivity watch of the game in place, the player is told why there is no
// video: the no-video notice, or the no-connection panel that holds the game still.
struct PanelCase {
  const char* name;
  const char* ads;
  bool noVideoNotice;
  bool noConnectionPanel;
  // 1 leaves the game running, 0 holds it still.
  float timeScaleAfter;
};

struct NoVideoPanels : ::testing::TestWithParam<PanelCase> {};

TEST_P(NoVideoPanels, SayWhyThereIsNoVideo) {
  const PanelCase& c = GetParam();
  TestApp t;
  // The checks below read the landscape panels, so the orientation is set before the prefab is
  // created.
  eng::App::Use<eng::TestAppServices>().SetOrientation(eng::ScreenOrientation::LandscapeLeft);
  ASSERT_TRUE(eng::Prefabs::Instantiate("Connectivity"));
  ASSERT_TRUE(InternetCK_Handler::instance);
  ad_test::WriteAds(t, c.ads);
  ad_test::ConfigureUnits();
  ad_test::MakeControllers();
  t.Advance(1);
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Frames(1);
  InternetCK_Handler* watch = InternetCK_Handler::instance.get();
  EXPECT_EQ(watch->PanelNoAdLandscape->activeInHierarchy(), c.noVideoNotice);
  EXPECT_EQ(watch->PanelNoWifiLandscape->activeInHierarchy(), c.noConnectionPanel);
  EXPECT_EQ(eng::Time::timeScale(), c.timeScaleAfter);
}

// The rows mirror each other: no fill gives the notice with time at 1, no connection gives the
// panel with time at 0. gtest builds each test's name from the row's name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, NoVideoPanels,
    ::testing::ValuesIn(std::vector<PanelCase>{
        {"NoFill", R"({"max": {"latency": 0.1, "rewarded": {"fill": 0}}})", true, false, 1},
        {"Offline", R"({"connected": false})", false, true, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
