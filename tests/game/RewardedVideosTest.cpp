// The rewarded-video dispatcher and its local answerer, on the simulated clock.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/ads/AdIDs.h"
#include "game/ads/RewardedVideos.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

struct Dispatcher : ::testing::Test {
  TestApp t;
  std::vector<std::string> calls;

  void Answer(const std::string& text) {
    std::ofstream(t.dataDir() + "/rewarded.json") << text;
  }
  void Subscribe(const std::string& name) {
    RewardedVideos::videocomplete_add([this, name] { calls.push_back(name); });
  }
};

TEST_F(Dispatcher, SwitchOffShowsNothingAndNeverRewards) {
  AdIDs::Check_AD_Vd = false;
  Subscribe("a");
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Advance(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(t.CountLogged("rewarded video"), 0);
  EXPECT_EQ(t.CountLogged("NoAd"), 0);
}

TEST_F(Dispatcher, TwoSubscriptionsWithoutAClearBothRunInOrder) {
  Subscribe("first");
  Subscribe("second");
  RewardedVideos::give_Reward();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Dispatcher, RewardWithAnEmptyListOnlyLogs) {
  RewardedVideos::give_Reward();
  EXPECT_EQ(t.CountLogged("Manager Controller Give Reward."), 1);
  EXPECT_TRUE(calls.empty());
}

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

TEST_F(Dispatcher, GrantRewardsOneRealSecondLaterNeverInsideTheCall) {
  Answer(R"({"answer": "grant"})");
  Subscribe("reward");
  eng::Time::SetTimeScale(0);  // a paused game still gets its reward
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(RewardedVideos::videoShowing());
  t.Advance(0.9);
  EXPECT_TRUE(calls.empty());
  t.Advance(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"reward"}));
  EXPECT_FALSE(RewardedVideos::videoShowing());
  t.Advance(2);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Dispatcher, NoFileGrants) {
  Subscribe("reward");
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  t.Advance(1.1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Dispatcher, APressWhileAVideoPlaysShowsNoSecondOne) {
  Subscribe("reward");
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Advance(1.1);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Dispatcher, RefuseShowsAVideoButNeverRewards) {
  Answer(R"({"answer": "refuse"})");
  Subscribe("reward");
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  EXPECT_TRUE(RewardedVideos::videoShowing());
  t.Advance(0.4);
  EXPECT_TRUE(RewardedVideos::videoShowing()) << "on screen until the viewer closes it";
  t.Advance(0.2);
  EXPECT_FALSE(RewardedVideos::videoShowing());
  EXPECT_EQ(t.CountLogged("rewarded video: closed before the end; no reward"), 1);
  t.Advance(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(RewardedVideos::handlerCount(), 1u);  // left for the next screen to clear
}

TEST_F(Dispatcher, NoneShowsNothingAndSaysNoAd) {
  Answer(R"({"answer": "none"})");
  Subscribe("reward");
  EXPECT_FALSE(RewardedVideos::show_AD_Video());
  t.Advance(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(t.CountLogged("NoAd"), 1);
}

struct BadSetting : Dispatcher, ::testing::WithParamInterface<const char*> {};

TEST_P(BadSetting, LogsOneLineAndGrants) {
  Answer(GetParam());
  Subscribe("reward");
  size_t before = t.lines().size();
  EXPECT_TRUE(RewardedVideos::show_AD_Video());
  t.Advance(1.1);
  EXPECT_EQ(calls.size(), 1u);
  int warnings = 0;
  for (size_t i = before; i < t.lines().size(); ++i)
    if (t.lines()[i].find("rewarded.json") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadSetting,
                         ::testing::Values("{\"answer\": ", "[1, 2]", "{\"answer\": 3}", "{\"answer\": \"maybe\"}",
                                           "{}"));

}  // namespace
