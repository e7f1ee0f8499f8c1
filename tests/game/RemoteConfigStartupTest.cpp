// The analytics start-up's remote configuration: "Check_XML" from services.json, copied
// into AdIDs once activated, and the online ad configuration read when it is true.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdSettings.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct RemoteCase {
  const char* label;
  std::string servicesJson;  // empty: no services.json
  std::string extraFile;     // written as remote.json when not empty
  bool analytics;
  bool checkXml;
  std::string logged;  // a fragment the run logs
};
std::ostream& operator<<(std::ostream& o, const RemoteCase& c) { return o << c.label; }

struct RemoteConfigStartup : ::testing::TestWithParam<RemoteCase> {
  std::string dir = testing_support::MakeTempDir();
  ~RemoteConfigStartup() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

TEST_P(RemoteConfigStartup, CheckXmlDecidesWhetherTheOnlineCopyIsRead) {
  const RemoteCase& c = GetParam();
  if (!c.servicesJson.empty()) Write(dir + "/services.json", c.servicesJson);
  if (!c.extraFile.empty()) Write(dir + "/remote.json", c.extraFile);
  Write(dir + "/online.xml", R"(<ADDIDs Tm_IntAd="42" MaxBan_ID="online-banner"/>)");
  eng::ApplicationOptions o;
  o.dataDir = dir;
  o.settings[AdSettings::kOnlineDocument] = dir + "/online.xml";
  if (!c.analytics) o.settings["analytics.dependencies"] = "missing";
  TestApp t(o);
  const std::optional<std::string> localBanner = AdIDs::BannerAdUnitId;
  ASSERT_EQ(AdIDs::Time_IntAd, 15) << "the shipped copy at start";
  t.Frames(3);
  EXPECT_EQ(AdIDs::Check_XML, c.checkXml);
  EXPECT_TRUE(t.Logged({c.logged})) << c.logged;
  EXPECT_EQ(AdIDs::Time_IntAd, c.checkXml ? 42 : 15);
  EXPECT_EQ(AdIDs::BannerAdUnitId, c.checkXml ? std::optional<std::string>("online-banner") : localBanner);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, RemoteConfigStartup,
    ::testing::ValuesIn(std::vector<RemoteCase>{
        {"NoSettingsKeepsTheDefault", "", "", true, false, "AdIDs.Check_XML== False"},
        {"ValueInTheSection", R"({"remoteConfig": {"values": {"Check_XML": true}}})", "", true, true,
         "AdIDs.Check_XML== True"},
        {"ValueAsText", R"({"remoteConfig": {"values": {"Check_XML": "true"}}})", "", true, true,
         "AdIDs.Check_XML== True"},
        {"ValueFalse", R"({"remoteConfig": {"values": {"Check_XML": false}}})", "", true, false,
         "AdIDs.Check_XML== False"},
        {"ValueInANamedFile", R"({"remoteConfig": {"file": "remote.json"}})", R"({"Check_XML": true})", true, true,
         "online ad configuration is applied"},
        {"UnreadableNamedFileFailsTheFetch", R"({"remoteConfig": {"file": "remote.json"}})", "{broken", true, false,
         "remote.json is not JSON"},
        {"NoAnalyticsNoFetch", R"({"remoteConfig": {"values": {"Check_XML": true}}})", "", false, false,
         "dependencies are not available"},
    }),
    [](const ::testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.label); });

TEST(OnlineConfiguration, OfflineTheFetchFailsAndTheDefaultStays) {
  const std::string dir = testing_support::MakeTempDir();
  Write(dir + "/services.json", R"({"remoteConfig": {"values": {"Check_XML": true}}})");
  {
    eng::ApplicationOptions o;
    o.dataDir = dir;
    TestApp t(o);
    eng::App::Use<eng::TestAppServices>().SetInternetReachability(eng::NetworkReachability::NotReachable);
    t.Frames(3);
    EXPECT_FALSE(AdIDs::Check_XML);
    EXPECT_TRUE(t.Logged({"remote config: the fetch failed: the device is offline"}));
    EXPECT_FALSE(t.Logged({"AdIDs.Check_XML=="}));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(OnlineConfiguration, ADamagedOnlineCopyLeavesTheLocalOneStanding) {
  const std::string dir = testing_support::MakeTempDir();
  Write(dir + "/services.json", R"({"remoteConfig": {"values": {"Check_XML": true}}})");
  Write(dir + "/online.xml", R"(<ADDIDs Tm_IntAd="42")");
  {
    eng::ApplicationOptions o;
    o.dataDir = dir;
    o.settings[AdSettings::kOnlineDocument] = dir + "/online.xml";
    TestApp t(o);
    const std::optional<std::string> localBanner = AdIDs::BannerAdUnitId;
    t.Frames(3);
    EXPECT_TRUE(AdIDs::Check_XML);
    EXPECT_EQ(t.CountLogged("online ad configuration document"), 1);
    EXPECT_TRUE(t.Logged({"is damaged", "the configuration read at start-up stands"}));
    EXPECT_EQ(AdIDs::Time_IntAd, 15);
    EXPECT_EQ(AdIDs::BannerAdUnitId, localBanner);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
