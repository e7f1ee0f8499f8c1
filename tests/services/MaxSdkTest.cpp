/*
 * Follows MAX ads of the three full-screen formats from initialisation to close and checks the
 * callbacks, their order and their error codes. MaxLog turns the callbacks into a list of words,
 * and Unit sends the same calls to whichever format a table row names, so one test body serves
 * them all. The usual test writes its settings, initialises, attaches the log, loads, and runs
 * frames until the answer is there. Further tests look at paused time, a throwing handler, replay
 * by seed and the device's offline state.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/Application.h"
#include "services/ads/MaxSdk.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using ads_test::RunUntil;
using ads_test::WriteSettings;
using svc::MaxAdInfo;
using svc::MaxErrorInfo;
using svc::MaxSdk;
using testing_support::TestApp;

// Everything the MAX callbacks said, in order, as short words.
struct MaxLog {
  std::vector<std::string> said;
  // Shared by load and display failures, so it holds the later of the two; a test has to read it
  // before the next failure replaces it.
  int lastError = 0;
  MaxAdInfo lastPaid;

  // The handlers hold a pointer to this object, so it has to stay alive and in place for as long
  // as callbacks may fire.
  void Listen(svc::MaxInterstitialCallbacks& cb) {
    cb.OnAdLoadedEvent.Add([this](const std::string&, const MaxAdInfo&) { said.push_back("loaded"); });
    cb.OnAdLoadFailedEvent.Add([this](const std::string&, const MaxErrorInfo& e) {
      said.push_back("load failed");
      lastError = static_cast<int>(e.Code);
    });
    cb.OnAdDisplayedEvent.Add([this](const std::string&, const MaxAdInfo&) { said.push_back("displayed"); });
    cb.OnAdDisplayFailedEvent.Add([this](const std::string&, const MaxErrorInfo& e, const MaxAdInfo&) {
      said.push_back("display failed");
      lastError = static_cast<int>(e.Code);
    });
    cb.OnAdRevenuePaidEvent.Add([this](const std::string&, const MaxAdInfo& info) {
      said.push_back("revenue");
      lastPaid = info;
    });
    cb.OnAdHiddenEvent.Add([this](const std::string&, const MaxAdInfo&) { said.push_back("hidden"); });
  }
  void Listen(svc::MaxRewardedCallbacks& cb) {
    // The cast selects the overload for the shared callbacks. Given cb as it is, this line would
    // pick the present function again and recurse without end.
    Listen(static_cast<svc::MaxInterstitialCallbacks&>(cb));
    cb.OnAdReceivedRewardEvent.Add(
        [this](const std::string&, const svc::MaxReward&, const MaxAdInfo&) { said.push_back("reward"); });
  }
  bool Heard(const std::string& word) const { return std::find(said.begin(), said.end(), word) != said.end(); }
};

enum class Kind { Interstitial, Rewarded, AppOpen };

struct Unit {
  Kind kind;
  void Load(const std::string& u) const {
    kind == Kind::Interstitial ? MaxSdk::LoadInterstitial(u)
    : kind == Kind::Rewarded   ? MaxSdk::LoadRewardedAd(u)
                               : MaxSdk::LoadAppOpenAd(u);
  }
  bool Ready(const std::string& u) const {
    return kind == Kind::Interstitial ? MaxSdk::IsInterstitialReady(u)
           : kind == Kind::Rewarded   ? MaxSdk::IsRewardedAdReady(u)
                                      : MaxSdk::IsAppOpenAdReady(u);
  }
  void Show(const std::string& u) const {
    kind == Kind::Interstitial ? MaxSdk::ShowInterstitial(u)
    : kind == Kind::Rewarded   ? MaxSdk::ShowRewardedAd(u)
                               : MaxSdk::ShowAppOpenAd(u);
  }
  void Listen(MaxLog& log) const {
    // Interstitial and app open ads share one callbacks type and so one overload; rewarded ads
    // need the other, or the reward would go unheard.
    if (kind == Kind::Rewarded)
      log.Listen(MaxSdk::Rewarded());
    else
      log.Listen(kind == Kind::Interstitial ? MaxSdk::Interstitial() : MaxSdk::AppOpen());
  }
};

void Initialize(TestApp& test) {
  MaxSdk::SetSdkKey("test-key");
  bool done = false;
  MaxSdk::OnSdkInitializedEvent().Add([&done] { done = true; });
  MaxSdk::InitializeSdk();
  EXPECT_FALSE(done) << "the SDK answers later, never inside the request";
  ASSERT_TRUE(RunUntil(test, [&] { return done; }));
  EXPECT_TRUE(MaxSdk::IsInitialized());
}

// The whole expected sequence for one format, compared as a list: a repeated or extra callback
// fails as much as a missing one.
struct OrderCase {
  const char* name;
  Kind kind;
  const char* settings;
  std::vector<std::string> said;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class MaxOrder : public testing::TestWithParam<OrderCase> {};

// Load, ready, show (ready turns false), the player waits for the close button and taps it:
// the callbacks come in the order the SDK documents.
TEST_P(MaxOrder, LoadReadyShowAndCloseAnswerInTheSdksOrder) {
  const OrderCase& c = GetParam();
  TestApp test;
  WriteSettings(test, c.settings);
  Initialize(test);
  MaxLog log;
  const Unit unit{c.kind};
  unit.Listen(log);
  unit.Load("unit-1");
  // No frame has run since the load, so an ad that was ready now would have been filled inside the
  // call.
  EXPECT_FALSE(unit.Ready("unit-1"));
  ASSERT_TRUE(RunUntil(test, [&] { return unit.Ready("unit-1"); }));
  unit.Show("unit-1");
  EXPECT_FALSE(unit.Ready("unit-1")) << "a shown ad is spent";
  EXPECT_TRUE(log.said == std::vector<std::string>{"loaded"}) << "nothing is said inside the show";
  ASSERT_TRUE(RunUntil(test, [] { return ads_test::CloseButtonUp(); }));
  ASSERT_TRUE(ads_test::TapClose());
  // Leaves frames for a reward that comes after the hidden event, which is the case in the
  // RewardedAfter row.
  test.Frames(3);
  EXPECT_EQ(log.said, c.said);
  EXPECT_FALSE(ads_test::CloseButtonUp());
}

// The reward order is set in the rewarded block in two rows and for the whole network in one, so
// both places are read. With "never" the video runs until its close button comes up and still
// earns nothing.
const OrderCase kOrders[] = {
    {"Interstitial", Kind::Interstitial, "{}", {"loaded", "displayed", "revenue", "hidden"}},
    {"AppOpen", Kind::AppOpen, "{}", {"loaded", "displayed", "revenue", "hidden"}},
    {"RewardedBefore", Kind::Rewarded, R"({"ads": {"max": {"rewarded": {"rewardOrder": "before"}}}})",
     {"loaded", "displayed", "revenue", "reward", "hidden"}},
    {"RewardedAfter", Kind::Rewarded, R"({"ads": {"max": {"rewardOrder": "after"}}})",
     {"loaded", "displayed", "revenue", "hidden", "reward"}},
    {"RewardedNever", Kind::Rewarded, R"({"ads": {"max": {"rewarded": {"rewardOrder": "never"}}}})",
     {"loaded", "displayed", "revenue", "hidden"}},
};
INSTANTIATE_TEST_SUITE_P(Formats, MaxOrder, testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  Kind kind;
  const char* settings;
  std::string adUnit;
  int code;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class MaxLoadFailure : public testing::TestWithParam<FailCase> {};

TEST_P(MaxLoadFailure, GivesTheConfiguredCode) {
  const FailCase& c = GetParam();
  TestApp test;
  WriteSettings(test, c.settings);
  Initialize(test);
  MaxLog log;
  const Unit unit{c.kind};
  unit.Listen(log);
  unit.Load(c.adUnit);
  ASSERT_TRUE(RunUntil(test, [&] { return log.Heard("load failed"); }));
  EXPECT_EQ(log.lastError, c.code);
  EXPECT_FALSE(unit.Ready(c.adUnit));
  // Showing what did not load fails too, later, with the SDK's "not ready".
  unit.Show(c.adUnit);
  ASSERT_TRUE(RunUntil(test, [&] { return log.Heard("display failed"); }));
  // lastError now holds the display's code; the load's code was compared above, before the show
  // overwrote it.
  EXPECT_EQ(log.lastError, static_cast<int>(svc::MaxErrorCode::FullscreenAdNotReady));
  EXPECT_FALSE(log.Heard("displayed"));
}

// Three rows fail without a configured code: the first gives none and gets the default 204, the
// empty ad unit is refused with -5603 although the settings are empty, and offline answers -1009.
const FailCase kFailures[] = {
    {"NoFillByDefault", Kind::Interstitial, R"({"ads": {"max": {"fill": 0}}})", "u", 204},
    {"Unspecified", Kind::Interstitial, R"({"ads": {"max": {"interstitial": {"fill": 0, "loadError": -1}}}})", "u", -1},
    {"NetworkError", Kind::Interstitial, R"({"ads": {"max": {"fill": 0, "loadError": -1000}}})", "u", -1000},
    {"DontKeepActivities", Kind::Rewarded, R"({"ads": {"max": {"rewarded": {"fill": 0, "loadError": -5602}}}})", "u",
     -5602},
    {"InvalidAdUnit", Kind::AppOpen, R"({"ads": {"max": {"fill": 0, "loadError": -5603}}})", "u", -5603},
    {"EmptyAdUnit", Kind::Interstitial, "{}", "", -5603},
    {"Offline", Kind::Rewarded, R"({"ads": {"connected": false}})", "u", -1009},
};
INSTANTIATE_TEST_SUITE_P(Codes, MaxLoadFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer waits for its latency on the real clock of the run: a game paused at time
// scale 0 still gets its ad.
TEST(MaxLatency, ALoadAnswersAfterItsLatencyEvenWhileThePlayIsPaused) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"initSeconds": 0, "max": {"latency": 2.5}}})");
  Initialize(test);
  test.app().clock().SetTimeScale(0);
  // Measured on unscaled time, as scaled time stands still at scale 0 and would show a difference
  // of 0 however long the load took.
  const double asked = test.app().clock().unscaledTime();
  MaxSdk::LoadInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [] { return MaxSdk::IsInterstitialReady("u"); }));
  const double answered = test.app().clock().unscaledTime();
  EXPECT_GE(answered - asked, 2.5 - 1e-6);
  // Two frames of slack, 2/60 or about 0.033 s, because an answer is noticed on a frame and not at
  // the exact moment the 2.5 s are over.
  EXPECT_LT(answered - asked, 2.5 + 2.0 / 60);
}

TEST(MaxDisplay, AFailedDisplayGivesItsCodeAndSpendsTheAd) {
  TestApp test;
  // The load is left to succeed and the display alone fails, with certainty at a rate of 1.
  WriteSettings(test, R"({"ads": {"max": {"displayFailure": 1, "displayError": -4205}}})");
  Initialize(test);
  MaxLog log;
  log.Listen(MaxSdk::Interstitial());
  MaxSdk::LoadInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [] { return MaxSdk::IsInterstitialReady("u"); }));
  MaxSdk::ShowInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [&] { return log.Heard("display failed"); }));
  EXPECT_EQ(log.lastError, -4205);
  // A display that failed uses up the ad, unlike the refused show in the next test, after which
  // the ad stays ready.
  EXPECT_FALSE(MaxSdk::IsInterstitialReady("u"));
  EXPECT_FALSE(log.Heard("displayed"));
  EXPECT_FALSE(ads_test::CloseButton());
}

TEST(MaxDisplay, ASecondFullScreenAdWhileOneIsUpIsRefused) {
  TestApp test;
  Initialize(test);
  MaxLog inter, video;
  inter.Listen(MaxSdk::Interstitial());
  video.Listen(MaxSdk::Rewarded());
  MaxSdk::LoadInterstitial("i");
  MaxSdk::LoadRewardedAd("r");
  // Both are loaded before either is shown, so the refusal below comes from the ad on screen and
  // not from a missing load.
  ASSERT_TRUE(RunUntil(test, [] { return MaxSdk::IsInterstitialReady("i") && MaxSdk::IsRewardedAdReady("r"); }));
  MaxSdk::ShowInterstitial("i");
  test.Frames(2);
  MaxSdk::ShowRewardedAd("r");
  ASSERT_TRUE(RunUntil(test, [&] { return video.Heard("display failed"); }));
  EXPECT_EQ(video.lastError, static_cast<int>(svc::MaxErrorCode::FullscreenAdAlreadyShowing));
  EXPECT_TRUE(MaxSdk::IsRewardedAdReady("r")) << "a refused show does not spend the ad";
}

TEST(MaxRevenue, ThePaidEventCarriesTheConfiguredRevenueAndPrecision) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"max": {"network": "AdColony", "interstitial": {"revenue": 0.0375, "precision": "estimated"}}}})");
  Initialize(test);
  MaxLog log;
  log.Listen(MaxSdk::Interstitial());
  MaxSdk::LoadInterstitial("inter-unit");
  ASSERT_TRUE(RunUntil(test, [] { return MaxSdk::IsInterstitialReady("inter-unit"); }));
  MaxSdk::ShowInterstitial("inter-unit");
  ASSERT_TRUE(RunUntil(test, [&] { return log.Heard("revenue"); }));
  EXPECT_DOUBLE_EQ(log.lastPaid.Revenue, 0.0375);
  EXPECT_EQ(log.lastPaid.RevenuePrecision, "estimated");
  EXPECT_EQ(log.lastPaid.NetworkName, "AdColony");
  EXPECT_EQ(log.lastPaid.AdFormat, "INTER");
  EXPECT_EQ(log.lastPaid.AdUnitIdentifier, "inter-unit");
}

// A handler that throws is the game's fault, not the network's: the line names the
// callback, the other handlers still hear it, and the ad still closes.
TEST(MaxHandlers, ARevenueHandlerThatThrowsDoesNotEndTheRun) {
  TestApp test;
  Initialize(test);
  MaxLog log;
  // Added ahead of the log's handlers, so with handlers called in turn an exception that ended the
  // round would keep "revenue" out of the log.
  MaxSdk::Interstitial().OnAdRevenuePaidEvent.Add(
      [](const std::string&, const MaxAdInfo&) { throw std::runtime_error("report failed"); });
  log.Listen(MaxSdk::Interstitial());
  MaxSdk::LoadInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [] { return MaxSdk::IsInterstitialReady("u"); }));
  MaxSdk::ShowInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [] { return ads_test::CloseButtonUp(); }));
  ASSERT_TRUE(ads_test::TapClose());
  test.Frames(2);
  EXPECT_TRUE(test.Logged({"OnAdRevenuePaidEvent", "threw", "report failed"}));
  EXPECT_EQ(log.said, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
}

// The same seed gives the same fills: a run replays.
TEST(MaxFill, APartialFillReplaysWithTheSeed) {
  auto outcomes = [] {
    // A new TestApp for each call starts the run over, which is what brings the same seed back.
    // The string collects F for a fill and - for a failure, in the order the answers come.
    TestApp test;
    WriteSettings(test, R"({"ads": {"initSeconds": 0, "max": {"fill": 0.5, "latency": 0}}})");
    Initialize(test);
    std::string seen;
    MaxSdk::Interstitial().OnAdLoadedEvent.Add([&](const std::string&, const MaxAdInfo&) { seen += 'F'; });
    MaxSdk::Interstitial().OnAdLoadFailedEvent.Add([&](const std::string&, const MaxErrorInfo&) { seen += '-'; });
    for (int i = 0; i < 24; ++i) {
      MaxSdk::LoadInterstitial("u" + std::to_string(i));
      test.Frames(1);
    }
    // Catches answers still outstanding after the loop, which gives each load one frame; the size
    // check below needs all 24.
    test.Frames(2);
    return seen;
  };
  const std::string first = outcomes();
  EXPECT_EQ(first.size(), 24u);
  // Both outcomes must occur, or the replay check would prove little: two runs of 24 fills are
  // equal under any seed. At a fill of 0.5, independent draws come out all alike about once in 8.4
  // million runs.
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
  EXPECT_EQ(outcomes(), first);
}

TEST(MaxOffline, TheDeviceReadsAsOfflineAndOnlineAgainWhenTheFileSaysSo) {
  TestApp test;
  auto& device = eng::App::Use<eng::TestAppServices>();
  WriteSettings(test, R"({"ads": {"connected": false}})");
  // The device is read after a frame has run, which gives the new setting the chance to reach it.
  test.Frames(1);
  EXPECT_EQ(device.internetReachability(), eng::NetworkReachability::NotReachable);
  WriteSettings(test, R"({"ads": {"connected": true}})");
  test.Frames(1);
  EXPECT_EQ(device.internetReachability(), eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  // A device put in place while offline is offline too.
  WriteSettings(test, R"({"ads": {"connected": false}})");
  test.Frames(1);
  // Puts a second device in place without touching the file again: it has to take up the offline
  // state that already holds and not wait for a change.
  auto& later = eng::App::Use<eng::TestAppServices>();
  test.Frames(1);
  EXPECT_EQ(later.internetReachability(), eng::NetworkReachability::NotReachable);
}

}  // namespace
