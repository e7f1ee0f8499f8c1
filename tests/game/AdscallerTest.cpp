// The MAX ad controller on the simulated networks: pacing, the app-open allowance, the switch
// to AdMob on a network-class failure, and when a rewarded video's reward is granted.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/WallClock.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"
#include "game/ads/RewardedVideos.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/SimulatedAds.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using svc::MaxSdk;
using testing_support::TestApp;

namespace {

// Reads a file of one JSON object per line and keeps those whose `key` holds exactly the string
// `value`, in file order. A file that cannot be opened gives an empty list, so the size checks in
// the callers fail and nothing is thrown.
std::vector<nlohmann::json> JsonLines(const std::string& path, const char* key, const char* value) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // With exceptions switched off, a line that does not parse becomes a discarded value. That
    // value is not an object, so the next test skips it, and an empty or half-written line cannot
    // end the read.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value(key, "") == value) out.push_back(j);
  }
  return out;
}

// Makes the fake clock, hands it back through the reference and puts the same pointer in the
// options. The test and the app therefore share one clock, and a later `clock->Advance` is seen by
// the game.
ApplicationOptions WithClock(std::shared_ptr<FakeWallClock>& clock) {
  // 24 * 365 * 57 hours is 20,805 days after the epoch. A fixed start keeps the runs independent
  // of the machine's own date.
  clock = std::make_shared<FakeWallClock>(LocalDateTime{std::chrono::system_clock::time_point{} +
                                                            std::chrono::hours(24 * 365 * 57),
                                                        60});
  ApplicationOptions o;
  o.wallClock = clock;
  return o;
}

// The controllers up on networks that answer in a tenth of a second.
struct MaxController : ::testing::Test {
  // Must stay declared before `t`. Members are initialised in declaration order and `WithClock`
  // assigns this pointer while `t` is being built; the other way round, its own initialisation
  // would come afterwards and leave it null.
  std::shared_ptr<FakeWallClock> clock;
  TestApp t{WithClock(clock)};
  Adscaller* ads = nullptr;
  // A load counts as answered whether it succeeded or failed, so an unchanged count after some
  // game time means that MAX was not asked for an interstitial.
  int interstitialAnswers = 0, interstitialsShown = 0;

  // Brings the ad stack up in a fixed order: the network settings and unit ids are in place before
  // the controllers are made, and the counters are hooked up once MAX reports itself initialised.
  // The last second is ten times the 0.1 s latency, so the first load has been answered when a
  // test starts.
  void Up(const std::string& adsSection = R"({"max": {"latency": 0.1}, "admob": {"latency": 0.1}})") {
    AdIDs::DebugLogs = true;
    ad_test::WriteAds(t, adsSection);
    ad_test::ConfigureUnits();
    ads = ad_test::MakeControllers()->GetComponent<Adscaller>();
    ASSERT_TRUE(ad_test::RunUntil(t, 3, [] { return MaxSdk::IsInitialized(); }));
    auto& cb = MaxSdk::Interstitial();
    cb.OnAdLoadedEvent.Add([this](const std::string&, const svc::MaxAdInfo&) { ++interstitialAnswers; });
    cb.OnAdLoadFailedEvent.Add([this](const std::string&, const svc::MaxErrorInfo&) { ++interstitialAnswers; });
    cb.OnAdDisplayedEvent.Add([this](const std::string&, const svc::MaxAdInfo&) { ++interstitialsShown; });
    t.Advance(1);
  }
  bool InterstitialReady() const { return MaxSdk::IsInterstitialReady(*AdIDs::InterstitialAdUnitId); }
  // The player closes the interstitial, and the app-open ad that may follow it.
  void Close() {
    // The first wait is asserted because an ad must be up before it can be closed. The second is
    // only a condition: whether an app-open ad follows depends on the allowance, so its absence is
    // no failure. The final half second lets the game handle the return to the foreground.
    svc::SimulatedAds* sim = svc::SimulatedAds::Get();
    ASSERT_TRUE(ad_test::RunUntil(t, 2, [&] { return sim->fullScreenOnScreen(); }));
    sim->CloseFullScreen();
    if (ad_test::RunUntil(t, 1, [&] { return sim->fullScreenOnScreen(); })) sim->CloseFullScreen();
    t.Advance(0.5);
  }
};

// --- pacing -------------------------------------------------------------------------------

struct PacingCase {
  const char* name;
  // How far the wall clock is moved after `Up`. No interstitial is closed within the case itself.
  int secondsSinceClose;
  bool exitPlacement;  // ShowExitInterstitial, which has no minimum gap
  bool shown;
  // Makes a failing case print as its name; without it gtest would print the raw bytes of the
  // struct.
  friend std::ostream& operator<<(std::ostream& out, const PacingCase& c) { return out << c.name; }
};

// The parameter comes through `WithParamInterface` because `MaxController` is already a
// `::testing::Test`. `TestWithParam` would bring in a second copy of that base.
struct Pacing : MaxController, ::testing::WithParamInterface<PacingCase> {};

// Shows one interstitial through either the normal or the exit placement, then checks what
// happened and what did not. Both "before" counts are taken after `Up`, so the first load made
// during start-up is left out of the comparison.
TEST_P(Pacing, AReadyInterstitialWaitsForTheGapAndNothingElseHappens) {
  const PacingCase& c = GetParam();
  Up();
  ASSERT_TRUE(InterstitialReady());
  // Only the wall clock moves here, not the game time, so it is this step that decides whether the
  // gap has passed.
  clock->Advance(std::chrono::seconds(c.secondsSinceClose));
  const int answersBefore = interstitialAnswers;
  const int houseAdsBefore = t.CountLogged("house interstitial");
  if (c.exitPlacement) {
    ads->on_exit_AD();
  } else {
    ads->on_GP_AD();
  }
  // A second is ample for a load with a 0.1 s latency to answer, so a load started by the call
  // would show up in `interstitialAnswers`.
  t.Advance(1);
  EXPECT_EQ(interstitialsShown, c.shown ? 1 : 0);
  EXPECT_EQ(interstitialAnswers, answersBefore) << "no load was started";
  EXPECT_EQ(t.CountLogged("house interstitial"), houseAdsBefore) << "no house ad was asked for";
}

// The gap is a strict comparison: at 15 seconds the ad is still held back and at 16 it is shown.
// The exit placement shows its ad after a single second, which the normal placement would refuse.
INSTANTIATE_TEST_SUITE_P(Interstitials, Pacing,
                         ::testing::ValuesIn(std::vector<PacingCase>{
                             {"TenSecondsAfter", 10, false, false},
                             {"FifteenSecondsIsNotMoreThanFifteen", 15, false, false},
                             {"SixteenSecondsAfter", 16, false, true},
                             {"ExitOneSecondAfter", 1, true, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// With a fill of 0 each load fails, so there is nothing to show although the 60 seconds are well
// past the gap. The call must then do two things at once, ask for the house ad and start one new
// load.
TEST_F(MaxController, WithNoAdReadyOneCallStartsALoadAndAsksForTheHouseAd) {
  Up(R"({"max": {"latency": 0.1, "interstitial": {"fill": 0}}, "admob": {"latency": 0.1}})");
  ASSERT_FALSE(InterstitialReady());
  clock->Advance(std::chrono::seconds(60));
  const int answersBefore = interstitialAnswers;
  ads->ShowInterstitial();
  // Checked before any game time passes. After the `Advance` below, a house ad requested from the
  // load's failure callback could pass as well.
  EXPECT_EQ(t.CountLogged("house interstitial"), 1) << "in the same call";
  t.Advance(1);
  EXPECT_EQ(interstitialAnswers, answersBefore + 1);
  EXPECT_EQ(t.CountLogged("Other error: NoFill"), 2) << "the first load and this one";
  // NoFill is not one of the network-class errors, so two of them in a row still leave MAX in
  // charge.
  EXPECT_FALSE(AdIDs::AdmbOnly);
}

// --- revenue -----------------------------------------------------------------------------

TEST_F(MaxController, APaidInterstitialIsReportedToAnalyticsAndTwiceToSolarEngine) {
  Up(R"({"max": {"latency": 0.1, "interstitial": {"revenue": 0.012, "network": "AppLovin"}},)"
     R"( "admob": {"latency": 0.1}})");
  svc::AnalyticsService::Current()->SetAnalyticsCollectionEnabled(true);
  AdIDs::Check_Firebase = false;  // revenue goes out whatever the switch says
  clock->Advance(std::chrono::seconds(16));
  ads->ShowInterstitial();
  // The records are read back only after the ad has been shown and closed, when its paid
  // impression has been reported.
  Close();
  const auto events = JsonLines(t.dataDir() + "/analytics.jsonl", "name", "ad_impression");
  ASSERT_EQ(events.size(), 1u);
  const nlohmann::json& p = events[0]["params"];
  EXPECT_EQ(p["ad_platform"], "AppLovin");
  EXPECT_EQ(p["ad_source"], "AppLovin");
  EXPECT_EQ(p["ad_unit_name"], "max-inter");
  EXPECT_EQ(p["ad_format"], "INTER");
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.012);
  EXPECT_EQ(p["currency"], "USD");
  // Both reports go to the same file and are told apart by their `report` field, so each filter
  // must find exactly one line.
  const auto in_app = JsonLines(t.dataDir() + "/revenue.jsonl", "report", "app_impress");
  const auto impressions = JsonLines(t.dataDir() + "/revenue.jsonl", "report", "ad_impression");
  ASSERT_EQ(in_app.size(), 1u);
  ASSERT_EQ(impressions.size(), 1u);
  // The two reports must agree on these fields. The ecpm is the revenue of one impression scaled
  // to a thousand: 0.012 * 1000 = 12.
  for (const auto* r : {&in_app[0], &impressions[0]}) {
    EXPECT_EQ((*r)["mediation_platform"], "MAX");
    EXPECT_EQ((*r)["ad_type"], 3);
    EXPECT_DOUBLE_EQ((*r)["ecpm"].get<double>(), 12.0);
  }
}

// --- the app-open allowance ----------------------------------------------------------------

TEST_F(MaxController, OnlyThreeInterstitialsAfterTheFirstTwoHundredSecondsMayBeFollowedByAnAppOpenAd) {
  Up();
  // The limits are set after `Up`, and the 201 seconds that follow put the run just past the 200
  // second mark, where interstitials begin to use up the allowance of three.
  AdIDs::Time_OpnAd = 200;
  AdIDs::Num_OpnAd = 3;
  t.Advance(201);
  std::vector<bool> focus;
  // Each round needs a freshly loaded interstitial, since showing one uses it up, and 16 more
  // wall-clock seconds to get past the gap. Without either, the call would show nothing and the
  // round would not count.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return InterstitialReady(); })) << "interstitial " << i;
    clock->Advance(std::chrono::seconds(16));
    ads->ShowInterstitial();
    // Read before `Close`, because coming back to the game clears the flag. True means that the
    // app-open ad is suppressed for this showing.
    focus.push_back(AdIDs::Check_FocusAd);
    Close();
  }
  // Rounds 0, 1 and 2 take the counter from 0 to 3 and leave the flag false. Round 3 finds the
  // allowance spent, so the flag is true and the counter stays at 3, though the interstitial
  // itself is still shown.
  EXPECT_EQ(focus, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(ads->temcountapopn, 3);
  EXPECT_EQ(interstitialsShown, 4);
}

// Only a few seconds of the run have passed here, so the showing must set the suppressing flag and
// leave the allowance counter at 0. The flag lasts for that one showing and is gone once the ad is
// closed.
TEST_F(MaxController, BeforeTwoHundredSecondsEveryInterstitialSuppressesTheAppOpenAd) {
  Up();
  clock->Advance(std::chrono::seconds(16));
  ads->ShowInterstitial();
  EXPECT_TRUE(AdIDs::Check_FocusAd);
  EXPECT_EQ(ads->temcountapopn, 0);
  Close();
  EXPECT_FALSE(AdIDs::Check_FocusAd) << "the return to the game clears it";
}

// --- a MAX interstitial that fails to load --------------------------------------------------

struct FailureCase {
  // `code` is the load error the simulated MAX gives, `admobOnly` says whether it must switch the
  // run to AdMob, and `line` is the log text expected exactly once.
  const char* name;
  int code;
  bool admobOnly;
  const char* line;
  friend std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }
};

struct LoadFailure : MaxController, ::testing::WithParamInterface<FailureCase> {};

// The first load made inside `Up` already fails with the code under test, so the switch is checked
// straight afterwards. For the codes that do switch, a second part shows an interstitial to prove
// that the switch lasts.
TEST_P(LoadFailure, ANetworkClassErrorHandsTheRestOfTheRunToAdMob) {
  const FailureCase& c = GetParam();
  Up(R"({"max": {"latency": 0.1, "interstitial": {"fill": 0, "loadError": )" + std::to_string(c.code) +
     R"(}}, "admob": {"latency": 0.1}})");
  EXPECT_EQ(AdIDs::AdmbOnly, c.admobOnly);
  EXPECT_EQ(t.CountLogged(c.line), 1);
  AdmobMedAdscaller* admob = AdmobMedAdscaller::Instance.get();
  ASSERT_TRUE(admob);
  // Nothing has asked for an ad since `Up`, so a ready AdMob interstitial here can only come from
  // the failure handling. For the other codes both flags must still be false.
  EXPECT_EQ(admob->checkisinterstitial, c.admobOnly) << "AdMob's interstitial is asked for at once";
  EXPECT_EQ(admob->checkisvideo, c.admobOnly) << "and its rewarded video";
  if (!c.admobOnly) return;
  // For good: the next interstitial is AdMob's, and MAX is not asked again.
  clock->Advance(std::chrono::seconds(16));
  // From here on the MAX answer count must not move: a show that also asked MAX to reload would
  // raise it within the following second.
  const int answersBefore = interstitialAnswers;
  ads->ShowInterstitial();
  t.Advance(1);
  EXPECT_TRUE(svc::SimulatedAds::Get()->fullScreenOnScreen());
  // This counter is fed by MAX's displayed event. Something on screen while it stays at 0
  // therefore means that the ad came from the other network.
  EXPECT_EQ(interstitialsShown, 0) << "not a MAX one";
  svc::SimulatedAds::Get()->CloseFullScreen();
  t.Advance(1);
  EXPECT_EQ(interstitialAnswers, answersBefore);
  EXPECT_TRUE(AdIDs::AdmbOnly);
}

// The class is not what the names suggest: NetworkTimeout (-1001) keeps MAX, while Unspecified
// (-1) and InvalidAdUnitId (-5603) hand over to AdMob.
INSTANTIATE_TEST_SUITE_P(Max, LoadFailure,
                         ::testing::ValuesIn(std::vector<FailureCase>{
                             {"NetworkError", -1000, true, "Network related error detected"},
                             {"InvalidAdUnitId", -5603, true, "Network related error detected"},
                             {"DontKeepActivitiesEnabled", -5602, true, "Network related error detected"},
                             {"Unspecified", -1, true, "Network related error detected"},
                             {"NoFill", 204, false, "Other error: NoFill"},
                             {"NetworkTimeout", -1001, false, "Other error: NetworkTimeout"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- when a MAX rewarded video's reward is granted -----------------------------------------

// The network's callbacks in a given order, straight from the SDK's callback set: the
// reward goes with the paid impression, and only with a watched one.
struct RewardStep {
  enum Kind { Reward, Paid, Hidden } kind;
  int grantedAfter;  // rewards granted once this callback has run
};
// The steps are fired in list order, and each carries the running total expected right after it,
// not the number granted by that step.
struct RewardCase {
  const char* name;
  std::vector<RewardStep> steps;
  friend std::ostream& operator<<(std::ostream& out, const RewardCase& c) { return out << c.name; }
};

struct RewardTiming : MaxController, ::testing::WithParamInterface<RewardCase> {};

// A real showing is started first so that the controller is waiting for a reward, then the
// callbacks are fired by hand. Game time stands still in the loop, so the order under test is the
// order in the table.
TEST_P(RewardTiming, TheRewardComesWithThePaidImpressionOfAWatchedVideo) {
  Up();
  ASSERT_TRUE(ad_test::WaitForVideo(t));
  int granted = 0;
  RewardedVideos::videocomplete_add([&] { ++granted; });
  ASSERT_TRUE(ads->ShowRewardedAd());
  // The hand-made info carries the same rewarded unit id that the controller was configured with,
  // so the events look like those of the video just shown.
  svc::MaxAdInfo info;
  info.AdUnitIdentifier = *AdIDs::RewardedAdUnitId;
  info.AdFormat = "REWARDED";
  info.NetworkName = "AppLovin";
  info.Revenue = 0.02;
  auto& cb = MaxSdk::Rewarded();
  int step = 0;
  for (const RewardStep& s : GetParam().steps) {
    if (s.kind == RewardStep::Reward) cb.OnAdReceivedRewardEvent.Fire(info.AdUnitIdentifier, svc::MaxReward{"coins", 1}, info);
    if (s.kind == RewardStep::Paid) cb.OnAdRevenuePaidEvent.Fire(info.AdUnitIdentifier, info);
    if (s.kind == RewardStep::Hidden) cb.OnAdHiddenEvent.Fire(info.AdUnitIdentifier, info);
    EXPECT_EQ(granted, s.grantedAfter) << "after step " << step;
    ++step;
  }
}

using S = RewardStep;
// A reward needs both a Reward and a Paid callback, in either order, and is granted when the
// second of them arrives: Paid, Hidden, Reward counts 0, 0, 1. Closing the video does not forget
// an earlier payment, and one half alone grants nothing. Once granted, a further payment leaves
// the count at 1.
INSTANTIATE_TEST_SUITE_P(Max, RewardTiming,
                         ::testing::ValuesIn(std::vector<RewardCase>{
                             {"RewardThenPaidGrantsOnThePayment", {{S::Reward, 0}, {S::Paid, 1}, {S::Hidden, 1}}},
                             {"RewardAloneGrantsNothing", {{S::Reward, 0}, {S::Hidden, 0}}},
                             {"PaidForAVideoClosedEarlyGrantsNothing", {{S::Paid, 0}, {S::Hidden, 0}}},
                             {"PaidOnOpeningThenWatchedGrantsOnce", {{S::Paid, 0}, {S::Reward, 1}, {S::Hidden, 1}}},
                             {"ARewardAfterTheCloseStillCounts", {{S::Paid, 0}, {S::Hidden, 0}, {S::Reward, 1}}},
                             {"ASecondPaymentGrantsNoSecondReward", {{S::Reward, 0}, {S::Paid, 1}, {S::Paid, 1}}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
