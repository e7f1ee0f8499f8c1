#pragma once
#include <functional>
#include <string>

namespace eng {
class GameObject;
}
namespace testing_support {
class TestApp;
}

// What the ad tests share: the simulated networks' settings, ad-unit identifiers as the ad
// configuration would give them, and the ad-controller object built in code.
namespace ad_test {

// Writes <data folder>/services.json with this "ads" section (JSON text).
void WriteAds(const testing_support::TestApp& t, const std::string& adsSection);
// Rewarded videos as the older tests knew them: "grant" (earns its reward half a second in
// and closes at one second), "refuse" (closed half a second in, before it has earned
// anything), "none" (no fill).
std::string RewardedAnswer(const std::string& answer);
// Every ad unit set, as the ad configuration does before the controllers start.
void ConfigureUnits();
// Adscaller, AdmobMedAdscaller and the dispatcher on one object, as the prefab has them.
eng::GameObject* MakeControllers();
// Frames until the condition holds, at most `seconds` of real time.
bool RunUntil(testing_support::TestApp& t, double seconds, const std::function<bool()>& condition);
// Until a rewarded video is loaded on the network in use.
bool WaitForVideo(testing_support::TestApp& t, double seconds = 5);
// Long enough for a "grant" video to be shown, watched and closed.
constexpr double kVideoSeconds = 1.5;
// The answer written, the units set and the controllers made, with a video loaded (unless
// the answer is "none").
bool AdsAnswering(testing_support::TestApp& t, const std::string& answer);

}  // namespace ad_test
