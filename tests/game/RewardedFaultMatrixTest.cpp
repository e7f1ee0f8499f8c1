// Every way a rewarded video can go, played through the revival offer on the simulated
// networks: each earned reward is granted exactly once, a refused or failed video grants
// nothing, the time scale and volume come back, and the offer always ends (revived or run
// out). The rows print as a table (case -> rewards granted -> time scale after -> offer):
//   build/tests/game_tests --gtest_filter='*RewardedFaults*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdIDs.h"
#include "game/ads/Adscaller.h"
#include "game/ads/AppOpenAdManagerAdMob.h"
#include "game/ads/RewardedVideos.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "kit/enemies/NpcRegistry.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/SimulatedAds.h"
#include "tests/game/AdTestSetup.h"
#include "tests/kit/RigFixture.h"

using namespace eng;
using rig_test::Rig;

namespace {

GameObject* Child(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  return o;
}

ApplicationOptions WithClock(const std::shared_ptr<FakeWallClock>& clock) {
  ApplicationOptions o;
  o.wallClock = clock;
  return o;
}

enum class Fault { None, LoadFails, DisplayFails, OfflineMidVideo, AppOpenAfterInterstitial };

struct FaultCase {
  const char* name;
  bool admobOnly;
  const char* order;  // the network's reward against the close: "before", "after", "never"
  Fault fault;
  int rewards;   // granted exactly this often
  bool revived;  // else the offer runs out
  friend std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }
};

std::string AdsSection(const FaultCase& c, bool connected = true) {
  const char* net = c.admobOnly ? "admob" : "max";
  std::string rewarded = std::string(R"("rewarded": {"rewardSeconds": 0.5, "rewardOrder": ")") + c.order + "\"";
  if (c.fault == Fault::LoadFails) rewarded += R"(, "fill": 0)";
  if (c.fault == Fault::DisplayFails) rewarded += R"(, "displayFailure": 1)";
  rewarded += "}";
  std::string s = std::string(R"({"autoCloseSeconds": 1, "connected": )") + (connected ? "true" : "false") + ", ";
  s += std::string("\"") + net + "\": {\"latency\": 0.1, " + rewarded + "}, ";
  s += std::string("\"") + (c.admobOnly ? "max" : "admob") + "\": {\"latency\": 0.1}}";
  return s;
}

std::vector<std::string>& Rows() {
  static std::vector<std::string> rows;
  return rows;
}

// The rig, the player and a switched-off mission controller, as the player's tests have
// them, with the ad controllers on the simulated networks.
class RewardedFaults : public ::testing::TestWithParam<FaultCase> {
 protected:
  static void TearDownTestSuite() {
    std::printf("\n%-40s | %-7s | %-10s | %s\n", "case", "rewards", "time scale", "revival offer");
    std::printf("%s\n", std::string(80, '-').c_str());
    for (const std::string& row : Rows()) std::printf("%s\n", row.c_str());
    Rows().clear();
  }

  void SetUp() override {
    for (const char* clip : {"painBig", "painLittle", "die"}) AudioSystem::Current()->clips().Register(clip, 0.3f);
    GameObject::Create(NpcRegistry::kObjectName)->AddComponent<NpcRegistry>();
    GameObject* gmObj = GameObject::Create("GameManager");
    gmObj->SetActive(false);
    gm = gmObj->AddComponent<GameManager>();
    GameManager::instance = gm;
    GameObject* hud = Child("Hud", nullptr);
    gm->HealthBtn = Child("HealthBtn", hud);
    Weapon* gun = Child("Rifle", rig.weaponObj.get())->AddComponent<Weapon>();
    gun->haveWeapon = true;
    WeaponSet* set = rig.weaponObj->AddComponent<WeaponSet>();
    set->weaponOrder = {&gun->gameObject()};
    set->cameraObj = rig.camera;
    player = rig.player->AddComponent<FPSPlayer>();
    player->HealthText_ = Child("Health", hud)->AddComponent<Text>();
    player->HealthText2 = Child("HealthShadow", hud)->AddComponent<Text>();
    player->TotalKits = Child("Kits", hud)->AddComponent<Text>();
    player->HealthIMG = Child("HealthBar", hud)->AddComponent<Image>();
    player->RevivalObj = Child("Revival", hud);
    Child("Ring", player->RevivalObj.get())->AddComponent<Image>();
    player->RevivalObj->SetActive(false);
    player->painFadeObj = rig.painFadeObj;
    player->levelLoadFadeObj = rig.levelLoadFadeObj;
    player->painBig = "painBig";
    player->painLittle = "painLittle";
    player->die = "die";
    GameObject* crosshair = Child("Crosshair", hud);
    crosshair->AddComponent<RectTransform>();
    crosshair->AddComponent<Image>();
    player->crosshairUiObj = crosshair;
    app.Frames(2);
  }

  // An interstitial the allowance lets an app-open ad follow, closed by the player, and the
  // app-open ad that comes up on the return, closed too.
  void InterstitialThenAppOpen() {
    AdIDs::Time_OpnAd = 0;
    AppOpenAdManagerAdMob::Instance().LoadAd();
    ASSERT_TRUE(ad_test::RunUntil(app, 3, [] {
      return AppOpenAdManagerAdMob::Instance().ad && svc::MaxSdk::IsInterstitialReady(*AdIDs::InterstitialAdUnitId);
    }));
    app.Advance(2);
    clock->Advance(std::chrono::seconds(20));  // past the minimum gap
    Adscaller::instance->ShowInterstitial();
    ASSERT_FALSE(AdIDs::Check_FocusAd) << "the allowance lets an app-open ad follow";
    svc::SimulatedAds* sim = svc::SimulatedAds::Get();
    ASSERT_TRUE(ad_test::RunUntil(app, 2, [&] { return sim->fullScreenOnScreen(); }));
    EXPECT_EQ(Time::timeScale(), 0) << "held while the interstitial is up";
    sim->CloseFullScreen();
    ASSERT_TRUE(ad_test::RunUntil(app, 2, [] { return AppOpenAdManagerAdMob::Instance().isShowingAd; }))
        << "the app-open ad follows the interstitial";
    ASSERT_TRUE(ad_test::RunUntil(app, 2, [&] { return sim->fullScreenOnScreen(); }));
    sim->CloseFullScreen();
    ASSERT_TRUE(ad_test::RunUntil(app, 2, [&] { return !sim->fullScreenOnScreen(); }));
    app.Advance(0.5);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
  }

  std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>(
      LocalDateTime{std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 57), 0});
  testing_support::TestApp app{WithClock(clock)};
  Rig rig = rig_test::BuildRig();
  GameManager* gm = nullptr;
  FPSPlayer* player = nullptr;
};

TEST_P(RewardedFaults, EachEarnedRewardOnceNothingElseAndTheOfferEnds) {
  const FaultCase& c = GetParam();
  AdIDs::AdmbOnlyNew = c.admobOnly;
  ad_test::WriteAds(app, AdsSection(c));
  ad_test::ConfigureUnits();
  ad_test::MakeControllers();
  if (c.fault != Fault::LoadFails) {
    ASSERT_TRUE(ad_test::WaitForVideo(app));
  }
  if (c.fault == Fault::AppOpenAfterInterstitial) {
    InterstitialThenAppOpen();
    if (HasFatalFailure()) return;
  }
  const int rewardsBefore = app.CountLogged("Manager Controller Give Reward.");

  player->ApplyDamage(150, nullptr, false);
  ASSERT_TRUE(player->revivalOffered());
  app.Advance(0.2);
  player->Do_revival();
  if (c.fault == Fault::OfflineMidVideo) {
    app.Advance(0.3);
    ad_test::WriteAds(app, AdsSection(c, false));
  }
  ASSERT_TRUE(ad_test::RunUntil(app, 15, [&] {
    return !player->revivalOffered() && !RewardedVideos::videoShowing() &&
           !svc::SimulatedAds::Get()->fullScreenOnScreen();
  })) << "the offer ends and no video is left on screen";
  app.Advance(3);  // time for any late callback

  const int rewards = app.CountLogged("Manager Controller Give Reward.") - rewardsBefore;
  const bool revived = app.CountLogged("the player was revived") == 1;
  const bool ranOut = app.CountLogged("the revival offer ran out") == 1;
  char row[160];
  std::snprintf(row, sizeof row, "%-40s | %-7d | %-10.2f | %s", c.name, rewards, Time::timeScale(),
                revived ? "revived" : ranOut ? "ran out" : "STILL OPEN");
  Rows().push_back(row);
  std::printf("%s\n", row);

  EXPECT_EQ(rewards, c.rewards);
  EXPECT_EQ(revived, c.revived);
  EXPECT_NE(revived, ranOut) << "the offer ends one way";
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_EQ(app.CountLogged("the player was revived"), c.revived ? 1 : 0) << "revived at most once";
  EXPECT_FALSE(AppOpenAdManagerAdMob::Instance().isShowingAd) << "no app-open ad after a rewarded video";
}

INSTANTIATE_TEST_SUITE_P(
    Revival, RewardedFaults,
    ::testing::ValuesIn(std::vector<FaultCase>{
        {"MaxRewardBeforeClose", false, "before", Fault::None, 1, true},
        {"MaxRewardAfterClose", false, "after", Fault::None, 1, true},
        {"MaxNoReward", false, "never", Fault::None, 0, false},
        {"AdMobOnlyRewardBeforeClose", true, "before", Fault::None, 1, true},
        {"AdMobOnlyRewardAfterClose", true, "after", Fault::None, 1, true},
        {"AdMobOnlyNoReward", true, "never", Fault::None, 0, false},
        {"MaxLoadFails", false, "before", Fault::LoadFails, 0, false},
        {"AdMobOnlyLoadFails", true, "before", Fault::LoadFails, 0, false},
        {"MaxDisplayFails", false, "before", Fault::DisplayFails, 0, false},
        {"AdMobOnlyDisplayFails", true, "before", Fault::DisplayFails, 0, false},
        {"MaxOfflineMidVideo", false, "before", Fault::OfflineMidVideo, 1, true},
        {"AdMobOnlyOfflineMidVideo", true, "before", Fault::OfflineMidVideo, 1, true},
        {"AppOpenRightAfterAnInterstitial", false, "before", Fault::AppOpenAfterInterstitial, 1, true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
