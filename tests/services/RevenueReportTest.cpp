// The SolarEngine stand-in: initialised with an app key, every impression
// report one line of revenue.jsonl, nothing lost before the SDK is ready.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/revenue/SolarEngine.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

// A missing file yields no lines, just as an empty one does. A line that is not valid JSON makes
// parse throw, which fails the test.
std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A MAX interstitial's paid impression as the controller builds it.
svc::ImpressionAttributes MaxInterstitial() {
  // Revenue for one impression times 1000 gives the eCPM: 0.0042 * 1000 = 4.2, the value the
  // written lines are checked for.
  return {"AppLovin", "MAX", "ad_appid", "max-inter-unit", 3, 0.0042 * 1000, "USD", true};
}

// Each test gets its own application and data folder, so revenue.jsonl starts out absent.
struct RevenueReports : ::testing::Test {
  TestApp t;
  std::vector<int> codes;
  // The game hands in its "solar.appKey" setting; any 16 lowercase hexadecimal digits do.
  std::string Key() const { return "0f1e2d3c4b5a6978"; }
  // The same key goes to both calls, pre-initialisation first. The result code lands in `codes`
  // only once a frame has run.
  void Start(const std::string& key) {
    svc::SolarEngine::PreInitSeSDK(key);
    svc::SolarEngine::InitSeSDK(key, {true, true}, [this](int code) { codes.push_back(code); });
  }
  // Reads the file anew on each call, so a test sees what is on disk at that moment.
  std::vector<nlohmann::json> Written() const { return Lines(t.dataDir() + "/revenue.jsonl"); }
};

TEST_F(RevenueReports, BothReportKindsAreOneLineEachWithTheRecordsFields) {
  Start(Key());
  t.Frames(1);
  ASSERT_EQ(codes, std::vector<int>{svc::SolarEngine::kInitialised});
  svc::SolarEngine::TrackAppImpress(MaxInterstitial());
  svc::SolarEngine::TrackAdImpression(MaxInterstitial());
  // No frame runs between the two reports and this read: once the SDK is ready, a report is
  // written within the call.
  const std::vector<nlohmann::json> lines = Written();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["report"], "app_impress");
  EXPECT_EQ(lines[1]["report"], "ad_impression");
  for (const nlohmann::json& l : lines) {
    EXPECT_EQ(l["ad_platform"], "AppLovin");
    EXPECT_EQ(l["mediation_platform"], "MAX");
    EXPECT_EQ(l["ad_appid"], "ad_appid");
    EXPECT_EQ(l["ad_id"], "max-inter-unit");
    EXPECT_EQ(l["ad_type"], 3);
    EXPECT_DOUBLE_EQ(l["ecpm"].get<double>(), 4.2);
    EXPECT_EQ(l["currency_type"], "USD");
    EXPECT_EQ(l["is_rendered"], true);
    EXPECT_EQ(l.dump().find(Key()), std::string::npos) << "the key is never written";
  }
}

// The report is made even before PreInitSeSDK and has to be held. Starting alone writes nothing;
// the frame that completes the start releases it.
TEST_F(RevenueReports, ReportsBeforeTheSdkIsReadyAreWrittenOnceItIs) {
  svc::SolarEngine::TrackAdImpression({"AdMob", "AdMob", "your_app_id", "admob_ad_id", 5, 0.9, "EUR", true});
  Start(Key());
  EXPECT_TRUE(Written().empty());
  t.Frames(1);
  const std::vector<nlohmann::json> lines = Written();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["currency_type"], "EUR");
}

TEST_F(RevenueReports, ABadKeyFailsTheStartAndEachReportSaysItIsNotSent) {
  svc::SolarEngine::TrackAdImpression(MaxInterstitial());
  // Nine characters with letters outside a to f, so it fails on both length and alphabet.
  Start("NOT-A-KEY");
  t.Frames(1);
  ASSERT_EQ(codes, std::vector<int>{svc::SolarEngine::kBadAppKey});
  // The count is the single report made before the start, dropped when the key is refused.
  EXPECT_TRUE(t.Logged({"1 held impression reports are not sent"}));
  // After a failed start a report is no longer held but refused at once, with a log line naming
  // its ad unit.
  svc::SolarEngine::TrackAppImpress(MaxInterstitial());
  EXPECT_TRUE(t.Logged({"the app_impress report for ad unit max-inter-unit is not sent"}));
  EXPECT_TRUE(Written().empty());
  // The refused key must not leak into the log either, so every kept line is searched.
  for (const std::string& line : t.lines()) EXPECT_EQ(line.find("NOT-A-KEY"), std::string::npos) << line;
}

}  // namespace
