/*
 * Drives interstitial, rewarded and app-open ads through load, show and close inside a TestApp and
 * compares what they report with an expected order. Load turns the three ad types into one
 * Watched, whose event list and error code the tests read. JSON settings steer the outcome, such
 * as fill, reward order or revenue. Answers and events arrive only while the application is being
 * run, so a test has to pump it between a call and its checks.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "services/ads/MobileAds.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using ads_test::RunUntil;
using ads_test::WriteSettings;
using namespace svc;
using testing_support::TestApp;

enum class Kind { Interstitial, Rewarded, AppOpen };

// One AdMob full-screen ad through its life, with what it said in order.
struct Watched {
  // Null until a load succeeds. Listen dereferences it, so it must be set first.
  std::shared_ptr<FullScreenAd> ad;
  // Bound in Load while the concrete ad type is still known, since a rewarded ad's Show takes a
  // reward handler. The closure holds its own shared_ptr to the ad.
  std::function<void()> show;
  std::vector<std::string> said;
  // Matches no code expected here. Starting at 0 would let the ConfiguredCode case pass without
  // any error having been delivered.
  int errorCode = -100;
  AdValue paid;

  // The handlers capture `this`, so a Watched must not be copied or moved while its ad can still
  // raise events.
  void Listen() {
    ad->OnAdFullScreenContentOpened.Add([this] { said.push_back("opened"); });
    ad->OnAdImpressionRecorded.Add([this] { said.push_back("impression"); });
    ad->OnAdPaid.Add([this](const AdValue& v) {
      said.push_back("paid");
      paid = v;
    });
    // A failed show overwrites the same errorCode a failed load sets, so the latest failure is the
    // one read.
    ad->OnAdFullScreenContentFailed.Add([this](const AdError& e) {
      said.push_back("failed");
      errorCode = e.Code;
    });
    ad->OnAdFullScreenContentClosed.Add([this] { said.push_back("closed"); });
  }
};

// Loads one ad of the kind; `w.ad` stays empty and errorCode says why when none came.
void Load(TestApp& test, Kind kind, const std::string& unit, Watched& w) {
  bool answered = false;
  // Runs for successful loads too: it marks the answer, and takes a code only when an error came
  // along.
  auto failed = [&](const LoadAdError* e) {
    answered = true;
    if (e) w.errorCode = e->Code;
  };
  if (kind == Kind::Interstitial)
    InterstitialAd::Load(unit, {}, [&](std::shared_ptr<InterstitialAd> ad, const LoadAdError* e) {
      failed(e);
      // The comma makes both assignments the body of the `if`, so a null ad leaves `show` and `ad`
      // untouched.
      if (ad) w.show = [ad] { ad->Show(); }, w.ad = ad;
    });
  else if (kind == Kind::Rewarded)
    RewardedAd::Load(unit, {}, [&](std::shared_ptr<RewardedAd> ad, const LoadAdError* e) {
      failed(e);
      // The reward joins the same list as the events, which is how a case can tell a reward before
      // "closed" from one after it.
      if (ad) w.show = [&w, ad] { ad->Show([&w](const Reward&) { w.said.push_back("reward"); }); }, w.ad = ad;
    });
  else
    AppOpenAd::Load(unit, {}, [&](std::shared_ptr<AppOpenAd> ad, const LoadAdError* e) {
      failed(e);
      if (ad) w.show = [ad] { ad->Show(); }, w.ad = ad;
    });
  EXPECT_FALSE(answered) << "a load answers later, never inside the request";
  // A fatal assertion leaves only this helper, so tests that need an ad assert `w.ad` again
  // themselves.
  ASSERT_TRUE(RunUntil(test, [&] { return answered; }));
  if (w.ad) w.Listen();
}

// One format under one set of settings, with the complete event list it must produce.
struct OrderCase {
  // Becomes part of the generated test name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  Kind kind;
  const char* settings;
  std::vector<std::string> said;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class AdMobOrder : public testing::TestWithParam<OrderCase> {};

// The whole list is compared at the end, so a missing, extra or misplaced event fails the case.
TEST_P(AdMobOrder, ShowOpensPaysRewardsAndClosesInTheSdksOrder) {
  const OrderCase& c = GetParam();
  TestApp test;
  WriteSettings(test, c.settings);
  bool initialised = false;
  MobileAds::Initialize([&](const MobileAds::InitializationStatus&) { initialised = true; });
  EXPECT_FALSE(initialised);
  ASSERT_TRUE(RunUntil(test, [&] { return initialised; }));
  Watched w;
  Load(test, c.kind, "ca-app-pub-1/2", w);
  ASSERT_TRUE(w.ad);
  EXPECT_TRUE(w.ad->CanShowAd());
  EXPECT_EQ(w.ad->GetResponseInfo().MediationAdapterClassName, "com.google.ads.mediation.admob.AdMobAdapter");
  w.show();
  // CanShowAd turns false within the Show call itself, while the events wait for later frames.
  EXPECT_FALSE(w.ad->CanShowAd()) << "an ad object shows once";
  EXPECT_TRUE(w.said.empty());
  ASSERT_TRUE(RunUntil(test, [] { return ads_test::CloseButtonUp(); }));
  ASSERT_TRUE(ads_test::TapClose());
  // The frames after the tap let the closing events arrive, including the reward that
  // RewardedAfter expects behind "closed".
  test.Frames(3);
  EXPECT_EQ(w.said, c.said);
}

// RewardedAfter sets rewardOrder under "rewarded" and RewardedNever directly under "admob", so
// both places are covered.
const OrderCase kOrders[] = {
    {"Interstitial", Kind::Interstitial, "{}", {"opened", "impression", "paid", "closed"}},
    {"AppOpen", Kind::AppOpen, "{}", {"opened", "impression", "paid", "closed"}},
    {"RewardedBefore", Kind::Rewarded, "{}", {"opened", "impression", "paid", "reward", "closed"}},
    {"RewardedAfter", Kind::Rewarded, R"({"ads": {"admob": {"rewarded": {"rewardOrder": "after"}}}})",
     {"opened", "impression", "paid", "closed", "reward"}},
    {"RewardedNever", Kind::Rewarded, R"({"ads": {"admob": {"rewardOrder": "never"}}})",
     {"opened", "impression", "paid", "closed"}},
};
INSTANTIATE_TEST_SUITE_P(Formats, AdMobOrder, testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  Kind kind;
  const char* settings;
  std::string unit;
  int code;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class AdMobLoadFailure : public testing::TestWithParam<FailCase> {};

// No Initialize call comes first; the load must still answer.
TEST_P(AdMobLoadFailure, AnswersWithTheConfiguredErrorAndNoAd) {
  const FailCase& c = GetParam();
  TestApp test;
  WriteSettings(test, c.settings);
  Watched w;
  Load(test, c.kind, c.unit, w);
  EXPECT_FALSE(w.ad);
  EXPECT_EQ(w.errorCode, c.code);
}

// With fill 0 the expected code is 3, unless loadError names another, as ConfiguredCode does with
// 0. EmptyUnit keeps default settings, so its code 1 comes from the empty unit alone.
const FailCase kFailures[] = {
    {"NoFill", Kind::Interstitial, R"({"ads": {"admob": {"fill": 0}}})", "u", 3},
    {"ConfiguredCode", Kind::Rewarded, R"({"ads": {"admob": {"rewarded": {"fill": 0, "loadError": 0}}}})", "u", 0},
    {"AppOpenNoFill", Kind::AppOpen, R"({"ads": {"admob": {"appOpen": {"fill": 0}}}})", "u", 3},
    {"Offline", Kind::Interstitial, R"({"ads": {"connected": false}})", "u", 2},
    {"EmptyUnit", Kind::Rewarded, "{}", "", 1},
};
INSTANTIATE_TEST_SUITE_P(Codes, AdMobLoadFailure, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobPaid, ThePaidValueIsInMicrosWithPrecisionCurrencyAndAdapter) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"admob": {"adapter": "com.google.ads.mediation.unity.UnityAdapter",
                          "interstitial": {"revenue": 0.0042, "precision": "ESTIMATED", "currency": "EUR"}}}})");
  Watched w;
  Load(test, Kind::Interstitial, "u", w);
  ASSERT_TRUE(w.ad);
  EXPECT_EQ(w.ad->GetResponseInfo().MediationAdapterClassName, "com.google.ads.mediation.unity.UnityAdapter");
  w.show();
  // Stops at the first recorded event, so the checks below rely on "paid" having been recorded by
  // the time this returns.
  ASSERT_TRUE(RunUntil(test, [&] { return !w.said.empty(); }));
  // 0.0042 of a currency unit times 1,000,000 micros is 4200.
  EXPECT_EQ(w.paid.Value, 4200);
  EXPECT_EQ(w.paid.Precision, AdValue::PrecisionType::Estimated);
  EXPECT_STREQ(PrecisionName(w.paid.Precision), "ESTIMATED");
  EXPECT_EQ(w.paid.CurrencyCode, "EUR");
}

TEST(AdMobShow, AnAdShownTwiceOrDestroyedFailsToShow) {
  TestApp test;
  // Both passes share one application but get a new Watched, so neither events nor codes carry
  // over.
  for (bool destroy : {false, true}) {
    Watched w;
    Load(test, Kind::Interstitial, "u", w);
    ASSERT_TRUE(w.ad);
    if (destroy) {
      w.ad->Destroy();
      EXPECT_FALSE(w.ad->CanShowAd());
    } else {
      w.show();
      ASSERT_TRUE(RunUntil(test, [] { return ads_test::CloseButtonUp(); }));
      ASSERT_TRUE(ads_test::TapClose());
      // Lets "closed" arrive before the list is cleared; otherwise it could mix with the second
      // show's "failed".
      test.Frames(2);
      w.said.clear();
    }
    w.show();
    test.Frames(2);
    EXPECT_EQ(w.said, std::vector<std::string>{"failed"});
    EXPECT_EQ(w.errorCode, 1);
    EXPECT_FALSE(ads_test::CloseButton());
  }
}

// The app-open ad keeps when it loaded; whether it is too old to show is the game's rule.
TEST(AdMobAppOpen, AnAdRemembersWhenItLoaded) {
  eng::ApplicationOptions options;
  const auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
  auto clock = std::make_shared<eng::FakeWallClock>(eng::LocalDateTime{start, 60});
  options.wallClock = clock;
  TestApp test(options);
  WriteSettings(test, R"({"ads": {"admob": {"latency": 1}}})");
  clock->Advance(std::chrono::seconds(30));
  std::shared_ptr<AppOpenAd> kept;
  AppOpenAd::Load("u", {}, [&](std::shared_ptr<AppOpenAd> ad, const LoadAdError*) { kept = ad; });
  // The load is requested at 30 seconds and still pending here, so its answer comes at 35.
  clock->Advance(std::chrono::seconds(5));
  ASSERT_TRUE(RunUntil(test, [&] { return static_cast<bool>(kept); }));
  clock->Advance(std::chrono::hours(4));
  // 30 + 5 = 35 seconds: the time of the answer, neither that of the request nor that of this read
  // four hours later.
  EXPECT_EQ(kept->LoadTime(), start + std::chrono::seconds(35));
}

TEST(AdMobHandlers, AThrowingLoadCallbackOrPaidHandlerIsLoggedByName) {
  TestApp test;
  InterstitialAd::Load("u", {}, [](std::shared_ptr<InterstitialAd>, const LoadAdError*) {
    throw std::runtime_error("no controller");
  });
  test.Advance(1);
  EXPECT_TRUE(test.Logged({"InterstitialAd.Load", "threw", "no controller"}));
  Watched w;
  Load(test, Kind::Rewarded, "u", w);
  ASSERT_TRUE(w.ad);
  // Added after the recording handlers. The full list checked at the end shows that this throw
  // stops neither "reward" nor "closed".
  w.ad->OnAdPaid.Add([](const AdValue&) { throw std::logic_error("bad report"); });
  // Written after the load, so it affects the show: the ad then runs to "closed" within five
  // frames without a tap.
  WriteSettings(test, R"({"ads": {"instant": true}})");
  w.show();
  test.Frames(5);
  EXPECT_TRUE(test.Logged({"RewardedAd.OnAdPaid", "threw", "bad report"}));
  EXPECT_EQ(w.said, (std::vector<std::string>{"opened", "impression", "paid", "reward", "closed"}));
}

}  // namespace
