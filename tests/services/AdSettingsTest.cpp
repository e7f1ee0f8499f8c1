/*
 * Checks how the ads part of the settings file becomes values per network and format, and what
 * happens to values it cannot use. The first test reads the parsed settings directly. The second
 * goes through the SDK instead: it writes one bad entry, sends five loads and expects them to
 * succeed with the entry logged a single time.
 */
#include <string>

#include <gtest/gtest.h>

#include "services/ads/AdSettings.h"
#include "services/ads/MaxSdk.h"
#include "tests/services/AdsTestSupport.h"

namespace {

using ads_test::RunUntil;
using ads_test::WriteSettings;
using svc::AdFormat;
using svc::AdNetwork;
using svc::AdSettings;
using testing_support::TestApp;

TEST(AdSettings, FormatKeysOverrideTheNetworksWhichOverrideTheBuiltInValues) {
  TestApp test;
  WriteSettings(test, R"({"ads": {"instant": true, "autoCloseSeconds": 12,
      "max": {"fill": 0.5, "latency": 1.5, "rewarded": {"fill": 0.25, "rewardOrder": "after", "rewardSeconds": 8}},
      "admob": {"currency": "EUR", "banner": {"precision": "ESTIMATED"}}}})");
  const AdSettings s = AdSettings::FromFile();
  EXPECT_TRUE(s.instant);
  EXPECT_TRUE(s.connected);
  EXPECT_DOUBLE_EQ(s.autoCloseSeconds, 12);
  EXPECT_DOUBLE_EQ(s.Of(AdNetwork::Max, AdFormat::Interstitial).fill, 0.5);
  // Rewarded has its own fill of 0.25 and so ignores the network's 0.5, but it gives no latency
  // and takes the network's 1.5. Interstitial has no block at all, so its fill is 0.5.
  EXPECT_DOUBLE_EQ(s.Of(AdNetwork::Max, AdFormat::Rewarded).fill, 0.25);
  EXPECT_DOUBLE_EQ(s.Of(AdNetwork::Max, AdFormat::Rewarded).latency, 1.5);
  EXPECT_EQ(s.Of(AdNetwork::Max, AdFormat::Rewarded).rewardOrder, svc::RewardOrder::After);
  EXPECT_EQ(s.Of(AdNetwork::Max, AdFormat::Interstitial).rewardOrder, svc::RewardOrder::Before);
  EXPECT_DOUBLE_EQ(s.Of(AdNetwork::Max, AdFormat::Rewarded).rewardSeconds, 8);
  // The built-in load error differs by network: 204 for MAX here and 3 for AdMob below, as the
  // file sets neither.
  EXPECT_EQ(s.Of(AdNetwork::Max, AdFormat::Banner).loadError, 204);
  EXPECT_EQ(s.Of(AdNetwork::AdMob, AdFormat::Banner).precision, "ESTIMATED");
  EXPECT_EQ(s.Of(AdNetwork::AdMob, AdFormat::MRec).precision, "PRECISE");
  EXPECT_EQ(s.Of(AdNetwork::AdMob, AdFormat::AppOpen).currency, "EUR");
  EXPECT_EQ(s.Of(AdNetwork::AdMob, AdFormat::Interstitial).loadError, 3);
}

struct BadValue {
  const char* name;
  const char* settings;
  // The quoted key, in some rows with its parent keys, as the log line has to contain it.
  const char* said;
};
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }
class AdSettingsBadValue : public testing::TestWithParam<BadValue> {};

// Logged once for the file, however often the networks are asked; the built-in value
// holds (every load here fills at once, as by default).
TEST_P(AdSettingsBadValue, IsLoggedOnceAndTheBuiltInValueHolds) {
  TestApp test;
  WriteSettings(test, GetParam().settings);
  int loaded = 0;
  svc::MaxSdk::Interstitial().OnAdLoadedEvent.Add([&](const std::string&, const svc::MaxAdInfo&) { ++loaded; });
  svc::MaxSdk::InitializeSdk();
  // Five different ad units, so a complaint repeated per load would be counted more than once.
  for (int i = 0; i < 5; ++i) svc::MaxSdk::LoadInterstitial("u" + std::to_string(i));
  ASSERT_TRUE(RunUntil(test, [&] { return loaded == 5; }, 5));
  EXPECT_EQ(test.CountLogged(GetParam().said), 1);
  EXPECT_TRUE(test.Logged({"services.json", GetParam().said}));
}

// Each row breaks one thing: a range, a type, a known word or the spelling of a key.
const BadValue kBad[] = {
    {"FillOverOne", R"({"ads": {"max": {"fill": 2}}})", "\"ads\".\"max\".\"fill\""},
    {"FillAsText", R"({"ads": {"max": {"interstitial": {"fill": "all"}}}})", "\"interstitial\".\"fill\""},
    {"NegativeLatency", R"({"ads": {"max": {"latency": -1}}})", "\"latency\""},
    {"UnknownOrder", R"({"ads": {"max": {"rewardOrder": "during"}}})", "\"rewardOrder\""},
    {"AdMobPrecisionInMaxWords", R"({"ads": {"max": {"precision": "PRECISE"}}})", "\"precision\""},
    {"ConnectedAsText", R"({"ads": {"connected": "yes"}})", "\"connected\""},
    {"UnknownKey", R"({"ads": {"max": {"fil": 0}}})", "\"fil\""},
    {"NetworkNotAnObject", R"({"ads": {"admob": 3}})", "\"ads\".\"admob\""},
};
INSTANTIATE_TEST_SUITE_P(Values, AdSettingsBadValue, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
