/*
 * Drives the ad SDKs through simulated frames and checks what the player and the game notice: the
 * full-screen card, the banners, the pause messages and the payment events. A test builds a
 * TestApp, writes ad settings if it needs some, loads an ad, steps frames until the load has
 * answered, then shows it and looks up scene objects by name. Frames have to run between a request
 * and its answer, because callbacks and cards come on later frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/MobileAds.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using ads_test::RunUntil;
using ads_test::WriteSettings;
using eng::GameObject;
using svc::MaxAdInfo;
using svc::MaxSdk;
using testing_support::TestApp;

// Keeps the pause messages in the order they come, so a test can compare the whole sequence, for
// example {true, false} for one trip to the background and back. The two readings start at -1, so
// a return that was never heard fails the comparison with 0.5 or 0.7.
class AdPauseListener : public eng::Component {
  ENG_COMPONENT(AdPauseListener)
 public:
  std::vector<bool> heard;
  // What the time scale and the volume were as it heard the return.
  float scaleAtReturn = -1, volumeAtReturn = -1;
  void OnApplicationPause(bool paused) override {
    heard.push_back(paused);
    // The readings are taken inside the callback because the order matters: time and sound have to
    // be restored before the game is told. Values read after the close would look right even if
    // the message had come first.
    if (!paused) {
      scaleAtReturn = eng::Time::timeScale();
      volumeAtReturn = eng::AudioListener::volume();
    }
  }
};
ENG_DEFINE_COMPONENT(AdPauseListener, eng::Component) {}

// A full-width game button under everything, counting its clicks.
int* GameButton(TestApp&) {
  // Static, so the click handler can count without a capture and the returned pointer outlives
  // this call. It outlives a test too, hence the reset.
  static int clicks;
  clicks = 0;
  GameObject* root = GameObject::Create("GameCanvas");
  root->AddComponent<eng::Canvas>();
  auto* r = root->AddComponent<eng::RectTransform>();
  // Anchors at opposite corners of the parent with a zero size delta stretch the rectangle over
  // all of it, so clicks at (100, 100) and at (960, 100) both land on the button.
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetSizeDelta({0, 0});
  GameObject* b = GameObject::Create("GameButton");
  b->transform().SetParent(&root->transform(), false);
  auto* br = b->AddComponent<eng::RectTransform>();
  br->SetAnchorMin({0, 0});
  br->SetAnchorMax({1, 1});
  br->SetSizeDelta({0, 0});
  b->AddComponent<eng::Image>();
  b->AddComponent<eng::Button>()->onClick().AddListener([] { ++clicks; });
  return &clicks;
}

void ReadyRewarded(TestApp& test, const std::string& unit) {
  MaxSdk::InitializeSdk();
  MaxSdk::LoadRewardedAd(unit);
  ASSERT_TRUE(RunUntil(test, [&] { return MaxSdk::IsRewardedAdReady(unit); }));
}

// While the card is up the game is in the background with its time and sound held at 0
// (even against a script that sets them back); on close both are as they were before the
// game hears that it is back.
TEST(AdCard, HoldsTimeAndVolumeAtZeroAndSendsTheGameToTheBackgroundAndBack) {
  TestApp test;
  auto* listener = GameObject::Create("Listener")->AddComponent<AdPauseListener>();
  // Both values differ from 0 and from 1, so neither a hold that never ended nor a reset to a
  // plain 1 can pass for a restore.
  test.app().clock().SetTimeScale(0.5f);
  eng::AudioListener::SetVolume(0.7f);
  MaxSdk::InitializeSdk();
  MaxSdk::LoadInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [] { return MaxSdk::IsInterstitialReady("u"); }));
  MaxSdk::ShowInterstitial("u");
  ASSERT_TRUE(RunUntil(test, [] { return ads_test::CloseButtonUp(); }));
  EXPECT_EQ(listener->heard, std::vector<bool>{true});
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(eng::AudioListener::volume(), 0);
  // Game time is noted while held. Thirty frames at 60 a second would add 0.5 s if the script's
  // scale of 1 stuck; the check allows one frame, about 0.0167 s, plus a little rounding.
  const double played = test.app().clock().time();
  test.app().clock().SetTimeScale(1);  // a script that resumes its own pause
  test.Frames(30);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_NEAR(test.app().clock().time(), played, 1.0 / 60 + 1e-6) << "at most the frame the script ran in";
  ASSERT_TRUE(ads_test::TapClose());
  // No frame runs between the tap and this check, so the return has to be delivered within the tap
  // itself.
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  // The scale is the 0.5 from before the ad and not the 1 the script wrote meanwhile: a write made
  // while the card is up does not survive the close.
  EXPECT_FLOAT_EQ(listener->scaleAtReturn, 0.5f);
  EXPECT_FLOAT_EQ(listener->volumeAtReturn, 0.7f);
  test.Frames(2);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.7f);
  EXPECT_FALSE(GameObject::Find("AdCard"));
}

TEST(AdCard, TakesEveryClickWhileUpAndNamesTheNetworkAndFormat) {
  TestApp test;
  int* clicks = GameButton(test);
  // A click before the ad brings the count to 1 and proves the button reachable, so the unchanged
  // 1 further down means that the card blocked the clicks.
  EXPECT_TRUE(eng::UI::Click({100, 100}));
  EXPECT_EQ(*clicks, 1);
  ReadyRewarded(test, "r");
  MaxSdk::ShowRewardedAd("r");
  ASSERT_TRUE(RunUntil(test, [] { return GameObject::Find("AdCard") != nullptr; }));
  EXPECT_FALSE(eng::UI::Click({100, 100}));
  EXPECT_FALSE(eng::UI::Click({960, 540}));
  EXPECT_EQ(*clicks, 1);
  auto text = [](const char* name) { return GameObject::Find(name)->GetComponent<eng::Text>()->text(); };
  EXPECT_EQ(text("Network"), "AppLovin MAX");
  EXPECT_EQ(text("Format"), "TEST AD: rewarded video");
}

// The countdown runs on the real clock; CLOSE AD comes up when it is over.
TEST(AdCard, ARewardedVideoCountsDownBeforeItsCloseButton) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"max": {"rewardSeconds": 4}}})");
  ReadyRewarded(test, "r");
  bool rewarded = false;
  MaxSdk::Rewarded().OnAdReceivedRewardEvent.Add(
      [&](const std::string&, const svc::MaxReward& r, const MaxAdInfo&) { rewarded = r.Amount == 1; });
  MaxSdk::ShowRewardedAd("r");
  ASSERT_TRUE(RunUntil(test, [] { return GameObject::Find("AdCard") != nullptr; }));
  EXPECT_EQ(ads_test::Countdown(), "REWARD IN 4 s");
  EXPECT_FALSE(ads_test::CloseButtonUp());
  test.Advance(1.1);
  // After 1.1 s there are 2.9 s left and the text says 3, so the remainder is rounded up.
  EXPECT_EQ(ads_test::Countdown(), "REWARD IN 3 s");
  EXPECT_FALSE(ads_test::TapClose());
  // Brings the total to 4.1 s, just over the 4 configured. The reward is then checked before the
  // tap, as it is earned by the end of the video and not by the close.
  test.Advance(3);
  EXPECT_TRUE(ads_test::CloseButtonUp());
  EXPECT_EQ(ads_test::Countdown(), "REWARD EARNED");
  EXPECT_TRUE(rewarded);
  EXPECT_TRUE(ads_test::TapClose());
}

// One way for a 5 second video to be closed by timer: after 2 s it was given up, after 6 s it was
// watched. The name becomes the test's suffix, and order goes into the settings as rewardOrder.
struct EarlyCase {
  const char* name;
  const char* order;
  double autoClose;
  bool rewarded;
};
void PrintTo(const EarlyCase& c, std::ostream* os) { *os << c.name; }
class AdCardAutoClose : public testing::TestWithParam<EarlyCase> {};

// An unattended run closes the ad by itself; closed before the video's end, it earns
// nothing, whatever the order.
TEST_P(AdCardAutoClose, ClosesByItselfAndRewardsOnlyAVideoWatchedToItsEnd) {
  const EarlyCase& c = GetParam();
  TestApp test;
  // std::to_string writes 2 as 2.000000, which JSON still reads as the number 2.
  WriteSettings(test, std::string(R"({"ads": {"autoCloseSeconds": )") + std::to_string(c.autoClose) +
                          R"(, "max": {"rewardSeconds": 5, "rewardOrder": ")" + c.order + R"("}}})");
  ReadyRewarded(test, "r");
  std::vector<std::string> said;
  MaxSdk::Rewarded().OnAdReceivedRewardEvent.Add(
      [&](const std::string&, const svc::MaxReward&, const MaxAdInfo&) { said.push_back("reward"); });
  MaxSdk::Rewarded().OnAdHiddenEvent.Add([&](const std::string&, const MaxAdInfo&) { said.push_back("hidden"); });
  MaxSdk::ShowRewardedAd("r");
  ASSERT_TRUE(RunUntil(test, [&] { return std::count(said.begin(), said.end(), "hidden") > 0; }, 20));
  // With the order "after" the reward follows the hidden event, so stopping at "hidden" could miss
  // it, or miss one given wrongly.
  test.Frames(2);
  EXPECT_EQ(std::count(said.begin(), said.end(), "reward"), c.rewarded ? 1 : 0);
  EXPECT_EQ(std::count(said.begin(), said.end(), "hidden"), 1);
  EXPECT_EQ(test.Logged({"closed before its end; no reward"}), !c.rewarded);
}

const EarlyCase kEarly[] = {
    {"AfterGivenUp", "after", 2, false},
    {"BeforeGivenUp", "before", 2, false},
    {"AfterWatched", "after", 6, true},
    {"BeforeWatched", "before", 6, true},
};
INSTANTIATE_TEST_SUITE_P(Orders, AdCardAutoClose, testing::ValuesIn(kEarly),
                         [](const auto& info) { return std::string(info.param.name); });

// "instant": the video is over as it opens; the reward, then the close, on the next frames.
TEST(AdCard, AnInstantVideoRewardsAndClosesOnTheNextFrames) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"instant": true}})");
  auto* listener = GameObject::Create("Listener")->AddComponent<AdPauseListener>();
  ReadyRewarded(test, "r");
  // The frame number is kept with each word because order alone would not show that the callbacks
  // come on separate frames.
  std::vector<std::pair<std::string, int64_t>> said;
  auto note = [&](const char* what) { said.push_back({what, eng::Time::frameCount()}); };
  MaxSdk::Rewarded().OnAdDisplayedEvent.Add([&](const std::string&, const MaxAdInfo&) { note("displayed"); });
  MaxSdk::Rewarded().OnAdReceivedRewardEvent.Add(
      [&](const std::string&, const svc::MaxReward&, const MaxAdInfo&) { note("reward"); });
  MaxSdk::Rewarded().OnAdHiddenEvent.Add([&](const std::string&, const MaxAdInfo&) { note("hidden"); });
  MaxSdk::ShowRewardedAd("r");
  test.Frames(5);
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0].first, "displayed");
  EXPECT_EQ(said[1].first, "reward");
  EXPECT_EQ(said[2].first, "hidden");
  // Strictly less: displayed and reward on one frame would fail here even in the right order.
  EXPECT_LT(said[0].second, said[1].second);
  EXPECT_LT(said[1].second, said[2].second);
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(GameObject::Find("AdCard"));
}

// Banners are cards at their slots: shown once loaded and asked for, paid for once per ad
// seen, and their clicks are their own.
TEST(AdBanners, AMaxBannerIsDrawnAtItsSlotPaysOnceSeenAndTakesItsOwnClicks) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"max": {"banner": {"refreshSeconds": 0}}}})");
  int* clicks = GameButton(test);
  int loaded = 0, paid = 0, clicked = 0;
  MaxSdk::Banner().OnAdLoadedEvent.Add([&](const std::string&, const MaxAdInfo&) { ++loaded; });
  MaxSdk::Banner().OnAdRevenuePaidEvent.Add([&](const std::string&, const MaxAdInfo&) { ++paid; });
  MaxSdk::Banner().OnAdClickedEvent.Add([&](const std::string&, const MaxAdInfo&) { ++clicked; });
  MaxSdk::CreateBanner("b", svc::MaxBannerPosition::TopCenter);
  MaxSdk::SetBannerExtraParameter("b", "adaptive_banner", "false");
  ASSERT_TRUE(RunUntil(test, [&] { return loaded == 1; }));
  EXPECT_FALSE(GameObject::Find("Banner")) << "created, not shown";
  EXPECT_EQ(paid, 0);
  MaxSdk::ShowBanner("b");
  test.Frames(2);
  GameObject* card = GameObject::Find("Banner");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->GetComponentInChildren<eng::Text>()->text(), "MAX banner 320x50");
  // Screen y grows upwards, so the top edge of the 1920x1080 screen is at 1080.
  const eng::Rect at = eng::UI::ScreenRect(*card);
  EXPECT_NEAR(at.center().x, 960, 1);
  EXPECT_NEAR(at.max().y, 1080, 1) << "top centre";
  EXPECT_EQ(paid, 1);
  MaxSdk::HideBanner("b");
  MaxSdk::ShowBanner("b");
  test.Frames(2);
  EXPECT_EQ(paid, 1) << "the same ad seen again is not another impression";
  EXPECT_TRUE(eng::UI::Click(at.center()));
  test.Frames(1);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(*clicks, 0);
  EXPECT_TRUE(eng::UI::Click({960, 100}));
  EXPECT_EQ(*clicks, 1) << "beside the banner the game has its clicks";
  MaxSdk::UpdateBannerPosition("b", svc::MaxBannerPosition::BottomCenter);
  test.Frames(1);
  EXPECT_NEAR(eng::UI::ScreenRect(*GameObject::Find("Banner")).min.y, 0, 1);
  MaxSdk::DestroyBanner("b");
  test.Frames(1);
  EXPECT_FALSE(GameObject::Find("Banner"));
}

TEST(AdBanners, AMaxBannerRefreshesWhileShownAndPaysForEachNewAd) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"max": {"banner": {"refreshSeconds": 10}}}})");
  int loaded = 0, paid = 0;
  MaxSdk::Banner().OnAdLoadedEvent.Add([&](const std::string&, const MaxAdInfo&) { ++loaded; });
  MaxSdk::Banner().OnAdRevenuePaidEvent.Add([&](const std::string&, const MaxAdInfo&) { ++paid; });
  MaxSdk::CreateBanner("b", svc::MaxBannerPosition::BottomCenter);
  MaxSdk::ShowBanner("b");
  // The first ad comes at some time t, and refreshes follow at t + 10 and t + 20, which makes
  // three in 25 s as long as t stays below 5.
  test.Advance(25);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(paid, 3);
  MaxSdk::HideBanner("b");
  test.Advance(30);
  EXPECT_EQ(loaded, 3) << "a hidden banner waits";
  MaxSdk::ShowBanner("b");
  // The refresh that fell due while hidden comes soon after the show. One load and one payment are
  // added, so the third ad, already paid for, is not paid again.
  test.Advance(1);
  EXPECT_EQ(loaded, 4);
  EXPECT_EQ(paid, 4);
}

// A size and a position with what they should give. The size also decides the format: the one 250
// high is an MREC, the others are banners.
struct SlotCase {
  const char* name;
  svc::AdSize size;
  svc::AdPosition position;
  const char* label;
  eng::Vector2 corner;  // where the card's pivot sits on a 1920x1080 screen
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }
class AdMobBannerSlot : public testing::TestWithParam<SlotCase> {};

TEST_P(AdMobBannerSlot, IsDrawnAtItsPositionAsItLoadsAndPaysInMicros) {
  const SlotCase& c = GetParam();
  TestApp test;
  WriteSettings(test, R"({"ads": {"admob": {"banner": {"revenue": 0.0005}, "mrec": {"revenue": 0.001}}}})");
  svc::BannerView view("ca-app-pub-1/3", c.size, c.position);
  int loaded = 0;
  std::vector<int64_t> paid;
  view.OnBannerAdLoaded.Add([&] { ++loaded; });
  view.OnAdPaid.Add([&](const svc::AdValue& v) { paid.push_back(v.Value); });
  view.LoadAd({});
  ASSERT_TRUE(RunUntil(test, [&] { return loaded == 1; }));
  test.Frames(1);
  GameObject* card = GameObject::Find("Banner");
  ASSERT_TRUE(card) << "an AdMob banner shows as it loads";
  EXPECT_EQ(card->GetComponentInChildren<eng::Text>()->text(), c.label);
  const eng::Rect at = eng::UI::ScreenRect(*card);
  // Chooses which part of the card to measure from the expected point: 0 takes the min edge, 1920
  // or 1080 the max edge, anything else the centre. The row at (960, 1080) thus compares the
  // centre in x and the max edge in y.
  const float px = c.corner.x == 0 ? at.min.x : c.corner.x == 1920 ? at.max().x : at.center().x;
  const float py = c.corner.y == 0 ? at.min.y : c.corner.y == 1080 ? at.max().y : at.center().y;
  EXPECT_NEAR(px, c.corner.x, 1);
  EXPECT_NEAR(py, c.corner.y, 1);
  // Payments are reported in millionths: 0.0005 becomes 500 and 0.001 becomes 1000. The list has
  // to hold exactly one entry, so a double payment fails too.
  EXPECT_EQ(paid, (std::vector<int64_t>{c.size.Height == 250 ? 1000 : 500}));
  view.Hide();
  test.Frames(1);
  EXPECT_FALSE(GameObject::Find("Banner"));
  view.Destroy();
  view.Show();
  test.Frames(1);
  EXPECT_FALSE(GameObject::Find("Banner")) << "a destroyed view shows nothing";
}

const SlotCase kSlots[] = {
    {"BannerBottomRight", svc::AdSize::Banner(), svc::AdPosition::BottomRight, "AdMob banner 320x50", {1920, 0}},
    {"BannerTop", svc::AdSize::Banner(), svc::AdPosition::Top, "AdMob banner 320x50", {960, 1080}},
    {"MrecBottomLeft", svc::AdSize::MediumRectangle(), svc::AdPosition::BottomLeft, "AdMob MREC 300x250", {0, 0}},
    {"AdaptiveBottom", {640, 54}, svc::AdPosition::Bottom, "AdMob banner 640x54", {960, 0}},
};
INSTANTIATE_TEST_SUITE_P(Slots, AdMobBannerSlot, testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's first-load rule hides the banner in its loaded handler: nothing was seen, so
// nothing is paid until it is shown.
TEST(AdBanners, AnAdMobBannerHiddenAsItLoadsPaysWhenFirstShown) {
  TestApp test;
  svc::BannerView view("u", svc::AdSize::Banner(), svc::AdPosition::Top);
  int paid = 0;
  // Hides the view from inside its own loaded callback, so a load that showed the card and paid
  // without regard to the handler would fail the checks below.
  view.OnBannerAdLoaded.Add([&] { view.Hide(); });
  view.OnAdPaid.Add([&](const svc::AdValue&) { ++paid; });
  view.LoadAd({});
  test.Advance(2);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(GameObject::Find("Banner"));
  view.Show();
  test.Frames(2);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(GameObject::Find("Banner"));
  EXPECT_EQ(svc::AdSize::FullWidthAdaptive().Width, 640);
  EXPECT_EQ(svc::AdSize::FullWidthAdaptive().Height, 54);
}

}  // namespace

namespace {

// The window draws what UI::ForEachGraphic gives, back to front: the card comes last, over
// a game canvas that sorts high itself.
TEST(AdCard, IsDrawnOverEveryCanvasOfTheGame) {
  TestApp test;
  GameButton(test);
  GameObject::Find("GameCanvas")->GetComponent<eng::Canvas>()->SetSortingOrder(32000);
  // A banner is loaded too, so the check covers three layers. It loads during the frames that
  // ReadyRewarded runs.
  svc::BannerView banner("u", svc::AdSize::Banner(), svc::AdPosition::Top);
  banner.LoadAd({});
  ReadyRewarded(test, "r");
  MaxSdk::ShowRewardedAd("r");
  ASSERT_TRUE(RunUntil(test, [] { return GameObject::Find("AdCard") != nullptr; }));
  std::vector<std::string> roots;
  // Each graphic is traced up to its root object, and a run of graphics under one root is noted
  // once. Only neighbours are merged: if a game graphic were drawn after the card, GameCanvas
  // would appear a second time and the comparison would fail.
  eng::UI::ForEachGraphic([&](const eng::UI::DrawItem& item) {
    const eng::Transform* t = &item.graphic->gameObject().transform();
    while (t->parent()) t = t->parent();
    if (roots.empty() || roots.back() != t->gameObject().name()) roots.push_back(t->gameObject().name());
  });
  EXPECT_EQ(roots, (std::vector<std::string>{"GameCanvas", "AdBanner", "AdCard"}));
}

}  // namespace
