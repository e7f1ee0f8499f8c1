// Device tiers: the tier table's borders, the saved record of every tier used, the settings
// file's device overrides, and the remote device lists (AdMob-only and quit).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/TestAppServices.h"
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "game/ads/AdIDs.h"
#include "game/device/MobileQualityManager.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Tier = MobileQualityManager::Tier;

namespace {

std::vector<std::string> AnalyticsNames(const std::string& dataDir) {
  std::vector<std::string> names;
  std::ifstream in(dataDir + "/analytics.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    auto at = line.find("\"name\":\"");
    if (at == std::string::npos) continue;
    at += 8;
    names.push_back(line.substr(at, line.find('"', at) - at));
  }
  return names;
}

int Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

ApplicationOptions WithAnalytics(bool on) {
  ApplicationOptions o;
  if (!on) o.settings["analytics.dependencies"] = "missing";
  return o;
}

// A run whose analytics service starts (or, without `analytics`, never does) before the
// manager is made, as on a phone where the tiers are reported after the service is up.
template <bool analytics>
struct DeviceRun : ::testing::Test {
  TestApp t{WithAnalytics(analytics)};
  TestAppServices& device = App::Use<TestAppServices>();
  void SetUp() override {
    t.Frames(3);
    ASSERT_EQ(AdIDs::Check_Firebase, analytics);
  }
  void TearDown() override { AdIDs::ResetToDefaults(); }
  MobileQualityManager* Make() {
    GameObject* o = GameObject::Create("Quality");
    return o->AddComponent<MobileQualityManager>();
  }
  void WriteServices(const std::string& text) {
    std::ofstream(t.dataDir() + "/services.json") << text;
  }
};

using Device = DeviceRun<true>;
using DeviceWithoutAnalytics = DeviceRun<false>;

struct TierCase {
  const char* name;
  const char* gpu;
  int memoryMB;
  Tier tier;
};

const TierCase kTierCases[] = {
    {"ExactlyThreeGigabytesIsLow", "Mali-G76", 3072, Tier::Low},
    {"OneMegabyteMoreIsMedium", "Mali-G76", 3073, Tier::Medium},
    {"FourGigabytesIsStillMedium", "Mali-G76", 4096, Tier::Medium},
    {"JustOverFourGigabytesIsHigh", "Mali-G76", 4097, Tier::High},
    {"SixGigabytesIsStillHigh", "Mali-G76", 6144, Tier::High},
    {"JustOverSixGigabytesIsVeryHigh", "Mali-G76", 6145, Tier::VeryHigh},
    {"Adreno618WithEightGigabytesIsMedium", "Adreno 618", 8192, Tier::Medium},
    {"OtherTextBetweenAdrenoAnd618IsNotTheListedName", "Adreno (TM) 618", 8192, Tier::VeryHigh},
    {"G57WithEightGigabytesIsMedium", "Mali-G57 MC2", 8192, Tier::Medium},
    {"G52IsLowWhateverTheMemory", "Mali-G52", 12288, Tier::Low},
    {"G72IsLowWhateverTheMemory", "Mali-G72 MP3", 8192, Tier::Low},
    {"PowerVrGe8320IsLow", "PowerVR Rogue GE8320", 8192, Tier::Low},
    {"T880IsMedium", "Mali-T880", 8192, Tier::Medium},
};

struct TierTable : Device, ::testing::WithParamInterface<TierCase> {};

TEST_P(TierTable, PicksTheTierAndAppliesItsQualityAndFrameRate) {
  const TierCase& c = GetParam();
  device.SetGraphicsDeviceName(c.gpu);
  device.SetSystemMemorySize(c.memoryMB);
  MobileQualityManager* m = Make();
  const int tier = static_cast<int>(c.tier);
  EXPECT_EQ(QualitySettings::level(), tier) << "the engine's levels start at the studio's low preset";
  EXPECT_EQ(device.targetFrameRate(), tier >= 2 ? 60 : 30);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SavedState::Get(savekeys::QualityTierApplied[i]), i == tier ? 1 : 0) << i;
  EXPECT_EQ(AdIDs::Check_TwogbRam, c.tier == Tier::Low);
  EXPECT_EQ(SavedState::Get(savekeys::CheckingStart), 1);
  EXPECT_EQ(MobileQualityManager::Instance.get(), m);
}

INSTANTIATE_TEST_SUITE_P(Borders, TierTable, ::testing::ValuesIn(kTierCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Device, TheSettingsFileOverridesMemoryAndGraphicsName) {
  device.SetSystemMemorySize(16384);
  device.SetGraphicsDeviceName("NVIDIA GeForce");
  WriteServices(R"({"ads": {"connected": true}, "device": {"memoryMB": 8192, "graphicsDeviceName": "Mali-G57"}})");
  Make();
  EXPECT_EQ(QualitySettings::level(), static_cast<int>(Tier::Medium));
  WriteServices(R"({"device": {"memoryMB": "lots"}})");
  Make();
  EXPECT_EQ(QualitySettings::level(), static_cast<int>(Tier::VeryHigh));
  EXPECT_TRUE(t.Logged({"\"memoryMB\"", "ignored"}));
  WriteServices("{not json");
  Make();
  EXPECT_TRUE(t.Logged({"services.json", "is not JSON"}));
}

TEST_F(Device, ATierOnceUsedStaysRecordedAndBothAreReported) {
  device.SetSystemMemorySize(6144);
  Make();
  t.Restart();
  auto& again = App::Use<TestAppServices>();
  again.SetSystemMemorySize(8192);
  t.Frames(3);
  // The device lists not in yet, so the reports go out only when called for.
  AdIDs::AdbDv.reset();
  AdIDs::AdQtDv.reset();
  MobileQualityManager* m = Make();
  EXPECT_EQ(SavedState::Get(savekeys::QualityTierApplied[2]), 1);
  EXPECT_EQ(SavedState::Get(savekeys::QualityTierApplied[3]), 1);
  m->FirebaseCallBack();
  t.Frames(1);
  const auto names = AnalyticsNames(t.dataDir());
  EXPECT_EQ(Count(names, "ZPW19_high"), 1);
  EXPECT_EQ(Count(names, "ZPW19_VeryHIGH"), 1);
  EXPECT_EQ(Count(names, "ZPW19_CheckRAMd"), 1);
  EXPECT_EQ(Count(names, "ZPW19_LOW"), 0);
}

TEST_F(Device, NoMemoryFigureIsAFailedQueryAndTheTierStillComes) {
  AdIDs::DebugLogs = true;
  device.SetSystemMemorySize(0);
  device.SetGraphicsDeviceName("Mali-G76");
  Make();
  EXPECT_TRUE(t.Logged({"Error retrieving memory info: "}));
  EXPECT_FALSE(SavedState::Has(savekeys::CheckingStart));
  EXPECT_EQ(SavedState::Get(savekeys::QualityTierApplied[0]), 1);
}

struct ListCase {
  const char* name;
  const char* list;
  const char* model;
  const char* match;  // empty: no match
};

const ListCase kListCases[] = {
    {"AnEntryInsideTheModelMatches", "V2236,SM-A105", "SM-A105F", "SM-A105"},
    {"TheTestIsCaseSensitive", "sm-a105", "SM-A105F", ""},
    {"ATrailingCommaMatchesNothingMore", "SM-A105,", "Pixel 7", ""},
    {"TwoCommasTogetherMatchNothing", "SM-A105,,Redmi", "Pixel 7", ""},
    {"ABlankEntryMatchesNothing", " , ", "Pixel 7", ""},
    {"SpacesRoundAnEntryAreNotPartOfIt", "SM-A105, Redmi Note 8", "Redmi Note 8 Pro", "Redmi Note 8"},
    {"TheFirstMatchingEntryWins", "Note,Redmi", "Redmi Note 8", "Note"},
    {"AnEmptyListMatchesNothing", "", "Pixel 7", ""},
};

struct DeviceLists : ::testing::TestWithParam<ListCase> {};

TEST_P(DeviceLists, MatchAsSubstringsOfTheModel) {
  EXPECT_EQ(MobileQualityManager::MatchedEntry(GetParam().list, GetParam().model), GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(Entries, DeviceLists, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Device, AQuitListWithATrailingCommaDoesNotCloseEveryDevice) {
  device.SetDeviceModel("Pixel 7");
  AdIDs::AdQtDv = "SM-J200,";
  AdIDs::AdbDv = "V2236,";
  Make();
  t.Frames(2);
  EXPECT_TRUE(AnalyticsNames(t.dataDir()).size() > 0) << "the lists were applied";
  EXPECT_EQ(device.quitRequests(), 0);
  EXPECT_FALSE(AdIDs::AdmbOnly);
}

TEST_F(DeviceWithoutAnalytics, TheQuitListClosesTheGameEvenWithAnalyticsOffAndSendsNothing) {
  device.SetDeviceModel("SM-J200G");
  AdIDs::AdQtDv = "SM-J200";
  MobileQualityManager* m = Make();
  m->checkstringadmob();
  t.Frames(1);
  EXPECT_EQ(device.quitRequests(), 1);
  EXPECT_EQ(m->DeviceMFound, "SM-J200G");
  for (const std::string& n : AnalyticsNames(t.dataDir())) EXPECT_NE(n.rfind("ZPW19_", 0), 0u) << n;
}

TEST_F(Device, TheQuitListWithAnalyticsOnReportsTheModelBeforeClosing) {
  device.SetDeviceModel("SM-J200 G");
  AdIDs::AdQtDv = "SM-J200";
  AdIDs::AdbDvLogs = true;
  Make();
  t.Frames(2);
  const auto names = AnalyticsNames(t.dataDir());
  EXPECT_EQ(Count(names, "ZPW19_AdQtDv_NM_SM_J200G"), 1);
  EXPECT_EQ(Count(names, "ZPW19_AdQtDv_NM"), 1);
  EXPECT_EQ(Count(names, "ZPW19_DMF"), 1);
  EXPECT_EQ(device.quitRequests(), 1);
}

TEST_F(Device, TheAdmobOnlyListSwitchesTheAdsAndIsReported) {
  device.SetDeviceModel("Redmi Note-8");
  Make();
  EXPECT_FALSE(AdIDs::AdmbOnly);
  AdIDs::AdbDv = "Note-8";
  AdIDs::AdbDvLogs = true;
  t.Frames(2);
  EXPECT_TRUE(AdIDs::AdmbOnly);
  const auto names = AnalyticsNames(t.dataDir());
  EXPECT_EQ(Count(names, "ZPW19_DMFAdb_RedmiNote_8"), 1);
  EXPECT_EQ(Count(names, "ZPW19_DMFAdb"), 1);
  EXPECT_EQ(Count(names, "ZPW19_DMF"), 1);
}

TEST_F(Device, TheBuiltInModelIsAdmobOnlyFromTheStart) {
  device.SetDeviceModel("vivo V2236A");
  Make();
  EXPECT_TRUE(AdIDs::AdmbOnly);
}

TEST_F(Device, TheListsWaitForTheAdConfiguration) {
  device.SetDeviceModel("SM-J200G");
  AdIDs::AdbDv.reset();  // as before the ad configuration has been read
  AdIDs::AdQtDv.reset();
  Make();
  t.Frames(5);
  EXPECT_EQ(device.quitRequests(), 0);
  AdIDs::AdQtDv = "SM-J200";
  t.Frames(1);
  EXPECT_EQ(device.quitRequests(), 1);
  t.Frames(5);
  EXPECT_EQ(device.quitRequests(), 1) << "applied once";
}

TEST_F(DeviceWithoutAnalytics, WithoutAnalyticsTheListsAreAppliedAfterAWhile) {
  device.SetDeviceModel("SM-J200G");
  AdIDs::AdQtDv = "SM-J200";
  Make();
  t.Advance(MobileQualityManager::kListWaitSeconds - 1);
  EXPECT_EQ(device.quitRequests(), 0);
  t.Advance(1.1);
  EXPECT_EQ(device.quitRequests(), 1) << "analytics never came: the quit list still applies";
}

}  // namespace
