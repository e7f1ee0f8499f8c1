// App-open ads on the simulated networks: the four-hour rule, the waterfall from AdMob to
// MAX, and the banners and black cover around a showing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/WallClock.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/AppOpenAdManagerAdMob.h"
#include "game/shared/ConnectivityWatch.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/SimulatedAds.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A connectivity watch that is always online and counts the black cover.
struct CoverWatch : ConnectivityWatch {
  // Counting both directions, where one flag would do for the state, lets a test also prove that
  // the cover was not raised at all.
  int on = 0, off = 0;
  bool isNetConnected() const override { return true; }
  void On_NoWifiCanvas() override {}
  void BlackScreenOn() override { ++on; }
  void BlackScreenOff() override { ++off; }
  bool covered() const { return on > off; }
};

// The clock is returned through the reference and shared with the app, so moving it ages the
// loaded ads.
ApplicationOptions WithClock(std::shared_ptr<FakeWallClock>& clock) {
  clock = std::make_shared<FakeWallClock>(
      LocalDateTime{std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 57), 0});
  ApplicationOptions o;
  o.wallClock = clock;
  return o;
}

struct AppOpen : ::testing::Test {
  // Declared before `t` because building `t` assigns it.
  std::shared_ptr<FakeWallClock> clock;
  TestApp t{WithClock(clock)};
  CoverWatch watch;
  Adscaller* ads = nullptr;

  // The watch is installed before a test calls `Up`, so it is in place when the controllers are
  // made. It is a member of the fixture, so `TearDown` must take the global pointer away before
  // the object is destroyed.
  void SetUp() override { ConnectivityWatch::Install(&watch); }
  void TearDown() override { ConnectivityWatch::Install(nullptr); }
  void Up(const std::string& adsSection = R"({"max": {"latency": 0.1}, "admob": {"latency": 0.1}})") {
    AdIDs::DebugLogs = true;
    ad_test::WriteAds(t, adsSection);
    ad_test::ConfigureUnits();
    ads = ad_test::MakeControllers()->GetComponent<Adscaller>();
    t.Advance(1);
  }
  AppOpenAdManagerAdMob& admob() { return AppOpenAdManagerAdMob::Instance(); }
  bool OnScreen() { return svc::SimulatedAds::Get()->fullScreenOnScreen(); }
};

// `minutesOld` is the age of the AdMob ad when the game returns to the foreground. `admobOnly`
// decides which network has to load the replacement when that ad is too old.
struct AgeCase {
  const char* name;
  int minutesOld;
  bool admobOnly;
  bool shown;
  friend std::ostream& operator<<(std::ostream& out, const AgeCase& c) { return out << c.name; }
};

struct AppOpenAge : AppOpen, ::testing::WithParamInterface<AgeCase> {};

// Loads an AdMob ad, ages it by moving the wall clock alone, then brings the game back to the
// foreground. A fresh ad is shown over the black cover and the cover goes when it is closed; an
// expired one shows nothing and starts a new load.
TEST_P(AppOpenAge, AnAdMobAdOlderThanFourHoursIsNotShownAndANewLoadStarts) {
  const AgeCase& c = GetParam();
  // Set before `Up` so that the controllers already start with it.
  AdIDs::AdmbOnlyNew = c.admobOnly;
  Up();
  admob().LoadAd();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob().ad != nullptr; }));
  clock->Advance(std::chrono::minutes(c.minutesOld));
  // False means the app is no longer paused, which is the return to the foreground that triggers
  // an app-open ad.
  ads->OnApplicationPause(false);
  t.Advance(0.5);
  EXPECT_EQ(OnScreen(), c.shown);
  EXPECT_EQ(admob().isShowingAd, c.shown);
  if (c.shown) {
    EXPECT_TRUE(watch.covered()) << "the black cover is behind it";
    svc::SimulatedAds::Get()->CloseFullScreen();
    t.Advance(0.5);
    EXPECT_FALSE(watch.covered());
    EXPECT_FALSE(admob().checking_appopen) << "the next one is loading";
    return;
  }
  if (c.admobOnly) {
    EXPECT_FALSE(admob().checking_appopen) << "AdMob loads its next one";
  } else {
    EXPECT_FALSE(AppOpenAdManager::Instance().checking_appopen) << "MAX loads one";
  }
  // For an expired ad the cover must not even flash, so the count of raises is checked and not
  // just the present state.
  EXPECT_EQ(watch.on, 0);
}

// Four hours are 240 minutes, so 239 and 241 lie on either side of the limit. The last two cases
// share an age and differ only in who loads next: MAX, or AdMob when it is the only network.
INSTANTIATE_TEST_SUITE_P(FourHours, AppOpenAge,
                         ::testing::ValuesIn(std::vector<AgeCase>{
                             {"ThreeHoursFiftyNine", 239, false, true},
                             {"FourHoursOneMinute", 241, false, false},
                             {"FourHoursOneMinuteAdMobOnly", 241, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// AdMob's app-open fill is 0, so each of its loads fails and the waterfall falls through to MAX.
// The first fall sets MAX up and loads; after that ad is shown and closed, the second one may only
// load again.
TEST_F(AppOpen, AdMobFailingTwiceSetsUpMaxOnceThenOnlyReloadsIt) {
  Up(R"({"max": {"latency": 0.1}, "admob": {"latency": 0.1, "appOpen": {"fill": 0}}})");
  int maxLoads = 0;
  svc::MaxSdk::AppOpen().OnAdLoadedEvent.Add([&](const std::string&, const svc::MaxAdInfo&) { ++maxLoads; });
  admob().LoadAd();
  // `oncecall` going false is the sign that the waterfall has taken its one-time step to MAX.
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return !admob().oncecall; }));
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return maxLoads == 1; }));
  // MAX's ad is shown and closed, so MAX may load again; AdMob tries first and fails again.
  ads->OnApplicationPause(false);
  ASSERT_TRUE(ad_test::RunUntil(t, 2, [&] { return OnScreen(); }));
  EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd);
  svc::SimulatedAds::Get()->CloseFullScreen();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return maxLoads == 2; }));
  // Two loads but one set-up line: a second initialisation would show up here.
  EXPECT_EQ(t.CountLogged("Initialize MaxAppOpenAd"), 1);
}

TEST_F(AppOpen, WithoutTheHideSwitchBannersStayAndThereIsNoCover) {
  // AdMob has no app-open ad in this case, so the one on screen is MAX's, and the banner has to
  // survive it.
  AdIDs::checkopen_ad_B_hide = false;
  Up(R"({"max": {"latency": 0.1}, "admob": {"latency": 0.1, "appOpen": {"fill": 0}}})");
  AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return am->checkisbanner1; }));
  am->show_admob_smartbanner1();
  admob().LoadAd();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [] { return AppOpenAdManager::Instance().IsAdAvailable(); }));
  ads->OnApplicationPause(false);
  ASSERT_TRUE(ad_test::RunUntil(t, 2, [&] { return OnScreen(); }));
  EXPECT_EQ(watch.on, 0);
  EXPECT_TRUE(am->banner1show);
}

TEST_F(AppOpen, WithTheHideSwitchTheBannersGoAwayBehindTheCover) {
  Up();
  AdmobMedAdscaller* am = AdmobMedAdscaller::Instance.get();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return am->checkisbanner1; }));
  am->show_admob_smartbanner1();
  admob().LoadAd();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob().ad != nullptr; }));
  ads->OnApplicationPause(false);
  // Checked in the same call with no time passed: the cover goes up and the banner comes down
  // before the ad itself appears.
  EXPECT_TRUE(watch.covered());
  EXPECT_FALSE(am->banner1show);
}

// An AdMob app-open ad is loaded and ready, so only `Check_FocusAd`, set by showing the video,
// keeps it from appearing on the return. The flag must be cleared afterwards, or it would hold
// back the next return as well.
TEST_F(AppOpen, AnAdAfterARewardedVideoIsNotShown) {
  Up(R"({"instant": true, "max": {"latency": 0.1}, "admob": {"latency": 0.1}})");
  admob().LoadAd();
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [&] { return admob().ad != nullptr; }));
  ASSERT_TRUE(ad_test::WaitForVideo(t));
  ASSERT_TRUE(ads->ShowRewardedAd());
  EXPECT_TRUE(AdIDs::Check_FocusAd);
  t.Advance(2);  // watched and closed: the game comes back to the foreground
  EXPECT_FALSE(OnScreen());
  EXPECT_FALSE(admob().isShowingAd);
  EXPECT_FALSE(AdIDs::Check_FocusAd);
}

}  // namespace
