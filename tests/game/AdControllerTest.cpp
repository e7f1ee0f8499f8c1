// The persistent ad-controller object and the banner components that scenes carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdControllerLoader.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"
#include "game/ads/Banner1.h"
#include "game/ads/MainMenuadloader.h"
#include "game/ads/RewardedVideos.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The member app starts before SetUp runs, so the units set there replace those its start-up
// configuration gave. A latency of 0.2 s leaves the tests time to act while an ad is still on its
// way.
struct AdObject : ::testing::Test {
  TestApp t;
  void SetUp() override {
    AdIDs::DebugLogs = true;
    ad_test::WriteAds(t, R"({"max": {"latency": 0.2}, "admob": {"latency": 0.2}})");
    ad_test::ConfigureUnits();
  }
  // The object is switched off before the component goes on, so the loader comes to life at the
  // test's own SetActive(true) and not inside this helper.
  GameObject* Loader(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    o->AddComponent<MainMenuadloader>();
    return o;
  }
};

TEST_F(AdObject, TwoLobbyLoadersBeforeTheControllersExistMakeTheObjectOnce) {
  GameObject* a = Loader("LobbyA");
  GameObject* b = Loader("LobbyB");
  // A stopped clock, as a paused game would leave it; the last assertion wants it back at 1.
  Time::SetTimeScale(0);
  a->SetActive(true);
  b->SetActive(true);
  // Switching the first loader off and on gives it a second chance to make the controllers before
  // a frame has passed.
  a->SetActive(false);
  a->SetActive(true);
  t.Frames(2);
  EXPECT_EQ(t.CountLogged("ads: the ad controllers are up"), 1);
  ASSERT_TRUE(Adscaller::instance);
  EXPECT_TRUE(AdmobMedAdscaller::Instance);
  EXPECT_TRUE(RewardedVideos::instance);
  EXPECT_EQ(&Adscaller::instance->gameObject(), &RewardedVideos::instance->gameObject()) << "one object carries all three";
  EXPECT_EQ(Time::timeScale(), 1) << "the lobby runs";
}

// Two different loader components become active before any frame runs, so neither can count on the
// other having finished; the log line must still appear once for the pair.
TEST_F(AdObject, TheStartScreensLoaderAndTheLobbysMakeItOnceBetweenThem) {
  GameObject* start = GameObject::Create("AddLoder");
  start->SetActive(false);
  start->AddComponent<AdControllerLoader>();
  start->SetActive(true);
  Loader("Lobby")->SetActive(true);
  t.Frames(2);
  EXPECT_EQ(t.CountLogged("ads: the ad controllers are up"), 1);
  EXPECT_TRUE(Adscaller::instance);
}

TEST_F(AdObject, ABannerPanelOpenedWhileSlotOneLoadsAsksForNothingMoreAndShowsWhenOpenedAgain) {
  ad_test::MakeControllers();
  AdmobMedAdscaller* admob = AdmobMedAdscaller::Instance.get();
  ASSERT_TRUE(ad_test::RunUntil(t, 2, [&] { return admob->checkingbanad1; })) << "slot 1 asked for at start-up";
  GameObject* panel = GameObject::Create("PausePanel");
  panel->SetActive(false);
  panel->AddComponent<Banner1>();
  panel->SetActive(true);
  ASSERT_TRUE(ad_test::RunUntil(t, 2, [&] { return admob->checkisbanner1; }));
  // A whole second is five times the 0.2 s latency, so a second request made by the opening panel
  // would have arrived by now and raised the count.
  t.Advance(1);
  EXPECT_EQ(t.CountLogged("smallBannerExtra HandleAdLoaded event received."), 1) << "one request, one ad";
  EXPECT_FALSE(admob->banner1show) << "the run's first ad arrives hidden";
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_TRUE(admob->banner1show) << "shown when the panel opens again";
  EXPECT_TRUE(admob->indx1);
  panel->SetActive(false);
  EXPECT_FALSE(admob->banner1show) << "and put away as it closes";
  EXPECT_FALSE(admob->indx1);
}

// The store links open the addresses the lobby's own links open, from the same settings.
struct LinkCase {
  const char* name;
  const char* setting;
  const char* value;
  bool rateUs;  // else more apps
  const char* opened;  // empty: nothing opened
};

struct StoreLinks : ::testing::TestWithParam<LinkCase> {};

// The app is built in the body because the link setting must be in its options before it starts.
// The controller object stays inactive, and the link methods are called on it directly.
TEST_P(StoreLinks, OpenTheConfiguredStoreAddressOrSayWhatIsMissing) {
  const LinkCase& c = GetParam();
  ApplicationOptions o;
  if (*c.setting) o.settings[c.setting] = c.value;
  TestApp t(o);
  // Swaps in the test services, whose list of opened links the assertions read.
  auto& device = App::Use<TestAppServices>();
  // Drops whatever the start-up's ad configuration left here, so the outcome depends on the case's
  // own setting.
  AdIDs::Account_Name.reset();
  GameObject* controller = GameObject::Create("AdController");
  controller->SetActive(false);
  Adscaller* ads = controller->AddComponent<Adscaller>();
  if (c.rateUs) {
    ads->rateus_Link();
  } else {
    ads->moreapps_Link();
  }
  if (*c.opened) {
    EXPECT_EQ(device.openedLinks(), std::vector<std::string>{c.opened});
  } else {
    EXPECT_TRUE(device.openedLinks().empty());
    EXPECT_TRUE(t.Logged({"nothing opened"}));
  }
}

// The blank in the publisher's name has to arrive percent-encoded as %20, while the application id
// goes into its address unchanged. The two unset rows leave the options empty and expect a log
// line in place of a link.
INSTANTIATE_TEST_SUITE_P(
    Ads, StoreLinks,
    ::testing::ValuesIn(std::vector<LinkCase>{
        {"RateUs", "links.appId", "com.example.strikehound", true,
         "https://play.google.com/store/apps/details?id=com.example.strikehound"},
        {"MoreApps", "links.publisher", "Example Games", false,
         "https://play.google.com/store/search?q=pub%3AExample%20Games&c=apps"},
        {"RateUsUnset", "", "", true, ""},
        {"MoreAppsUnset", "", "", false, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
