// The AdMob controller on the simulated networks: the banner slots' refresh over visible
// time, the first-load hide, the MAX substitutes, and the revenue sums under "tROAS".
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/MobileAds.h"
#include "services/analytics/AnalyticsService.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Reads the log as one JSON value per line. With exceptions turned off, a line that does not parse
// yields a discarded value, which is not an object and is skipped. A missing file gives an empty
// list.
std::vector<nlohmann::json> AnalyticsEvents(const TestApp& t, const std::string& name) {
  std::vector<nlohmann::json> out;
  std::ifstream in(t.dataDir() + "/analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("name", "") == name) out.push_back(j);
  }
  return out;
}

struct AdMobController : ::testing::Test {
  TestApp t;
  // Null until Up has run. The component belongs to the engine, so the fixture does not delete it.
  AdmobMedAdscaller* admob = nullptr;

  // Slot 1's ads asked for so far: those that arrived and one on its way.
  int SlotOneRequests() const {
    // Counting the ad on its way keeps the total steady across an arrival: a refresh takes it from
    // 1 + 0 to 1 + 1, and once the new ad is in it reads 2 + 0.
    return t.CountLogged("smallBannerExtra HandleAdLoaded event received.") + (admob->checkingbanad1 ? 1 : 0);
  }

  // A plain method and not SetUp, so that each test can choose how the networks behave. The
  // settings and units have to be in place before the controllers are made.
  void Up(const std::string& adsSection = R"({"max": {"latency": 0.1}, "admob": {"latency": 0.1}})") {
    AdIDs::DebugLogs = true;
    ad_test::WriteAds(t, adsSection);
    ad_test::ConfigureUnits();
    admob = ad_test::MakeControllers()->GetComponent<AdmobMedAdscaller>();
  }
};

// --- slot 1 --------------------------------------------------------------------------------

TEST_F(AdMobController, SlotOnesFirstAdIsHiddenUntilTheNextShowCall) {
  Up();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob->checkisbanner1; }));
  EXPECT_TRUE(admob->OneTime_SB1);
  EXPECT_FALSE(admob->banner1show) << "hidden on arrival although the game wanted it";
  // The wish to show from before the ad arrived does not carry over; it takes a fresh call.
  admob->show_admob_smartbanner1();
  EXPECT_TRUE(admob->banner1show);
  EXPECT_TRUE(admob->indx1) << "its refresh timer runs while it is seen";
}

// Visible time only counts: a banner is replaced after 54 s on screen, however the time is
// split, and never while it is hidden. The time scale has no say (a paused game's banner
// refreshes too).
struct RefreshCase {
  const char* name;
  std::vector<double> shownThenHidden;  // seconds shown, then hidden, then shown, ...
  bool recycled;
  friend std::ostream& operator<<(std::ostream& out, const RefreshCase& c) { return out << c.name; }
};

struct BannerRefresh : AdMobController, ::testing::WithParamInterface<RefreshCase> {};

// Even periods begin with a show call and odd ones with a hide. The count has to stay at 1 after
// every period but the last, so a refresh that comes too early fails in the period where it
// happened.
TEST_P(BannerRefresh, ASlotIsReplacedAfterFiftyFourSecondsOnScreen) {
  Up();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob->checkisbanner1; }));
  ASSERT_EQ(SlotOneRequests(), 1);
  // Set after the first ad has loaded, so from here on only unscaled time can move the refresh
  // timer.
  Time::SetTimeScale(0);
  const std::vector<double>& periods = GetParam().shownThenHidden;
  for (size_t i = 0; i < periods.size(); ++i) {
    if (i % 2 == 0) {
      admob->show_admob_smartbanner1();
    } else {
      admob->hide_admob_smartbanner1();
    }
    t.Advance(periods[i]);
    if (i + 1 < periods.size()) {
      EXPECT_EQ(SlotOneRequests(), 1) << "period " << i;
    }
  }
  EXPECT_EQ(SlotOneRequests(), GetParam().recycled ? 2 : 1);
}

// Visible time is counted in whole seconds per period, and the fraction before a hide is lost.
// 30.5 and 24.3 count as 30 + 24 = 54 and refresh, while 30.5 and 23.7 count as 30 + 23 = 53 and
// do not, although they add up to 54.2. In the quick-hide rows 20 + 33 = 53 stays short and 20 +
// 34 = 54 is enough; a second count running beside the first would push the shorter row over.
INSTANTIATE_TEST_SUITE_P(Slot1, BannerRefresh,
                         ::testing::ValuesIn(std::vector<RefreshCase>{
                             {"ShownThirtyHiddenShownTwentyFourMore", {30.5, 40, 24.3}, true},
                             {"ShownThirtyHiddenShownTwentyThreeMore", {30.5, 40, 23.7}, false},
                             {"FiftyFourAtOnce", {54.3}, true},
                             {"HiddenForeverNeverRefreshes", {10.5, 120}, false},
                             // Hidden and shown again within a second: one count, not two.
                             {"AQuickHideAndShowIsCountedOnce", {20.5, 0.2, 33.0}, false},
                             {"AQuickHideAndShowStillRefreshes", {20.5, 0.2, 34.3}, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMobController, AReplacedBannerThatIsWantedShowsOnArrival) {
  Up();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob->checkisbanner1; }));
  admob->show_admob_smartbanner1();
  // Carries the banner past its 54 visible seconds without hiding it, so the replacement arrives
  // while it is still wanted.
  t.Advance(54.5);
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob->checkisbanner1; }));
  EXPECT_TRUE(admob->banner1show) << "only the run's first ad is hidden on arrival";
}

// --- the MAX substitutes --------------------------------------------------------------------

TEST_F(AdMobController, SlotTwoFailingTwiceBringsInTheMaxBannerOnce) {
  // A fill of 0 makes every AdMob banner request fail, while MAX keeps its normal answer and can
  // step in.
  Up(R"({"max": {"latency": 0.1}, "admob": {"latency": 0.1, "banner": {"fill": 0}}})");
  // Waits until the first failure has been dealt with, so that the request below really is a
  // second one.
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return !admob->oncebnacall; }));
  admob->request_admob_smartbanner2();  // the second failure
  // Twenty times the latency, enough for a second MAX banner to be created and logged if the
  // second failure asked for one.
  t.Advance(2);
  EXPECT_FALSE(admob->checkisbanner2);
  EXPECT_EQ(t.CountLogged("MaxBanner created"), 1);
  Adscaller* max = Adscaller::instance.get();
  ASSERT_TRUE(max);
  EXPECT_TRUE(max->checkisbanner) << "the one brought in by the first failure";
}

// --- revenue --------------------------------------------------------------------------------

struct RoasCase {
  const char* name;
  // Payments in millionths of the currency unit, in the order they arrive: 4000 is 0.004.
  std::vector<int64_t> micros;
  std::vector<double> sent;  // the values of the events sent
  // The sum still waiting after the last payment, in the text form the preferences hold.
  const char* stored;
};

struct Roas : AdMobController, ::testing::WithParamInterface<RoasCase> {};

// PaidAdAnalytics is static, so no controllers are made and Up is not called. Each payment is
// added to the sum stored under "tROASBANNER"; once that reaches 0.01 the whole sum goes out as
// one event and the stored value returns to "0".
TEST_P(Roas, SmallPaymentsAreSummedUntilTheyReachOneCent) {
  const RoasCase& c = GetParam();
  ASSERT_TRUE(svc::AnalyticsService::Current());
  svc::AnalyticsService::Current()->SetAnalyticsCollectionEnabled(true);
  AdIDs::Check_Firebase = false;  // revenue goes out whatever the switch says
  svc::ResponseInfo response{"r1", "com.google.ads.mediation.admob.AdMobAdapter"};
  for (int64_t m : c.micros) AdmobMedAdscaller::PaidAdAnalytics("BANNER", response, {m, svc::AdValue::PrecisionType::Precise, "USD"});
  std::vector<nlohmann::json> events = AnalyticsEvents(t, "ad_impression");
  // Stops the test on a wrong number of events, since the loop below uses the same index for both
  // lists.
  ASSERT_EQ(events.size(), c.sent.size());
  for (size_t i = 0; i < events.size(); ++i) {
    // The sums are built from doubles, so they are compared with a small tolerance.
    EXPECT_NEAR(events[i]["params"]["value"].get<double>(), c.sent[i], 1e-12);
    EXPECT_EQ(events[i]["params"]["currency"], "USD");
    EXPECT_EQ(events[i]["params"]["precision"], "PRECISE");
    EXPECT_EQ(events[i]["params"]["network"], "com.google.ads.mediation.admob.AdMobAdapter");
  }
  EXPECT_EQ(Prefs::GetString("tROASBANNER"), c.stored);
}

// In the first row the sum goes 0.004, 0.008, 0.011, and the event carries the full 0.011, not
// just one cent. OneCentAtOnce fixes the limit as inclusive. In the last row 0.012 is sent, and
// the next payment starts a new sum of 0.002.
INSTANTIATE_TEST_SUITE_P(Banner, Roas,
                         ::testing::ValuesIn(std::vector<RoasCase>{
                             {"ThreeSmallOnesMakeOneEvent", {4000, 4000, 3000}, {0.011}, "0"},
                             {"BelowOneCentIsKept", {4000, 4000}, {}, "0.008"},
                             {"OneCentAtOnce", {10000}, {0.01}, "0"},
                             {"AfterAnEventTheSumStartsAgain", {6000, 6000, 2000}, {0.012}, "0.002"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The payment that meets the unreadable text is not lost: it is added to 0, and the stored value
// is a number again afterwards.
TEST_F(AdMobController, AStoredSumThatIsNoNumberStartsAgainFromZero) {
  Prefs::SetString("tROASBANNER", "lots");
  AdmobMedAdscaller::PaidAdAnalytics("BANNER", {}, {4000, svc::AdValue::PrecisionType::Estimated, "USD"});
  EXPECT_EQ(Prefs::GetString("tROASBANNER"), "0.004");
  EXPECT_EQ(t.CountLogged("is not a number; starting it again from 0"), 1);
}

}  // namespace
