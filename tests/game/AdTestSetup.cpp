/*
 * Prepares the simulated ad networks for a test and steps the app until they have answered. The
 * order matters: the settings are written and re-read, then the unit identifiers are set, and then
 * the controllers that use both are created. AdsAnswering runs that whole sequence, and the other
 * functions are its steps for tests that need a different mix. The identifiers live in AdIDs'
 * static fields, so setting them again replaces what the app's start-up put there.
 */
#include "tests/game/AdTestSetup.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdmobMedAdscaller.h"
#include "game/ads/Adscaller.h"
#include "game/ads/RewardedVideos.h"
#include "services/ads/MaxSdk.h"
#include "services/common/ServiceSettings.h"
#include "tests/support/TestApp.h"

namespace ad_test {

// Replaces the whole settings file, so any other section in it is lost. The stream closes at the
// end of its statement, which is why Refresh on the next line reads the complete text.
void WriteAds(const testing_support::TestApp& t, const std::string& adsSection) {
  std::ofstream(t.dataDir() + "/" + svc::ServiceSettings::kFileName) << "{\"ads\": " << adsSection << "}";
  svc::ServiceSettings::Refresh();
}

// Any answer other than "refuse" or "none" gets the "grant" settings, a misspelt one included.
std::string RewardedAnswer(const std::string& answer) {
  if (answer == "refuse") return R"({"autoCloseSeconds": 0.5, "max": {"latency": 0.1}, "admob": {"latency": 0.1}})";
  if (answer == "none")
    return R"({"max": {"latency": 0.1, "rewarded": {"fill": 0}}, "admob": {"latency": 0.1, "rewarded": {"fill": 0}}})";
  return R"({"autoCloseSeconds": 1, "max": {"latency": 0.1, "rewarded": {"rewardSeconds": 0.5}},)"
         R"( "admob": {"latency": 0.1, "rewarded": {"rewardSeconds": 0.5}}})";
}

// Each identifier is different, so a request can be traced to the unit it was made for.
void ConfigureUnits() {
  AdIDs::InterstitialAdUnitId = "max-inter";
  AdIDs::RewardedAdUnitId = "max-video";
  AdIDs::BannerAdUnitId = "max-banner";
  AdIDs::MRecAdUnitId = "max-mrec";
  AdIDs::AppOpenAdUnitId = "max-appopen";
  AdIDs::ApplovinKey = "test-sdk-key";
  AdIDs::Admobbanner1 = "ca-app-pub-0000000000000000/1000000001";
  AdIDs::Admobbanner21 = "ca-app-pub-0000000000000000/1000000002";
  AdIDs::AdmobRec1 = "ca-app-pub-0000000000000000/1000000003";
  AdIDs::AdmobInt = "ca-app-pub-0000000000000000/1000000004";
  AdIDs::AdmobVd = "ca-app-pub-0000000000000000/1000000005";
  AdIDs::AppOpen1 = "ca-app-pub-0000000000000000/1000000006";
}

eng::GameObject* MakeControllers() {
  eng::GameObject* o = eng::GameObject::Create("AdController");
  o->AddComponent<Adscaller>();
  o->AddComponent<AdmobMedAdscaller>();
  o->AddComponent<RewardedVideos>();
  return o;
}

// The condition is tested before each frame, so one that already holds costs no frame. The test
// after the loop catches a condition that came true in the frame that crossed the deadline. The
// limit is real time, so a time scale of 0 does not stretch it.
bool RunUntil(testing_support::TestApp& t, double seconds, const std::function<bool()>& condition) {
  const double until = eng::Time::realtimeSinceStartup() + seconds;
  while (eng::Time::realtimeSinceStartup() < until) {
    if (condition()) return true;
    t.Frames(1);
  }
  return condition();
}

// Needs ConfigureUnits first when MAX is in use, because the rewarded unit is dereferenced without
// a check.
bool WaitForVideo(testing_support::TestApp& t, double seconds) {
  return RunUntil(t, seconds, [] {
    if (AdIDs::AdmbOnly) return AdmobMedAdscaller::Instance && AdmobMedAdscaller::Instance->checkisvideo;
    return svc::MaxSdk::IsRewardedAdReady(*AdIDs::RewardedAdUnitId);
  });
}

bool AdsAnswering(testing_support::TestApp& t, const std::string& answer) {
  WriteAds(t, RewardedAnswer(answer));
  ConfigureUnits();
  MakeControllers();
  // With "none" no video can load, so waiting would just use up the limit and report failure.
  return answer == "none" || WaitForVideo(t);
}

}  // namespace ad_test
