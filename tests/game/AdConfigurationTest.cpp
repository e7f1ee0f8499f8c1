// The ad configuration document and where AdIDs' values come from: the attribute rules,
// the built-in defaults from settings, a damaged document, the online copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/AdConfigDocument.h"
#include "game/ads/AdConfiguration.h"
#include "game/ads/AdIDs.h"
#include "game/ads/AdSettings.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

// Three different strings, so an assertion can tell which default an identifier took: the ordinary
// ad units, the app-open units or the SDK key.
const AdConfigDocument::Defaults kDefaults{"sample-unit", "sample-open-unit", "sample-sdk-key"};

// The quotes around each value are the caller's to write. With no attributes the result is still a
// valid document, which is how the tests ask what Apply does about absent ones.
std::string Doc(const std::string& attributes) { return "<AdConfig><ADDIDs " + attributes + "/></AdConfig>"; }

// The temporary stream is closed at the end of this statement, so the text is on disk before a
// TestApp built on the next line goes looking for it. Binary mode keeps the bytes as given on
// every platform.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The app is up before the test body runs, and its start has already applied a configuration to
// AdIDs' static fields. A test that depends on a starting value therefore sets it first.
struct AdConfig : ::testing::Test {
  TestApp t;
};

// A start of the game on a data folder prepared first.
struct AdConfigStartUp : ::testing::Test {
  std::string dir = testing_support::MakeTempDir();
  // Each test's TestApp is a local of its body, so it is gone before the folder is removed here.
  // The error_code overload reports a failed removal instead of throwing, which in a destructor
  // would end the whole run.
  ~AdConfigStartUp() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Carries the data folder alone. Files and further settings have to be in place before the
  // options go to TestApp, because the start is what reads them.
  eng::ApplicationOptions Options() const {
    eng::ApplicationOptions o;
    o.dataDir = dir;
    return o;
  }
};

// One switch attribute's text and what the field reads after it.
struct SwitchCase {
  const char* attribute;
  const char* text;
  // Points at a static member of AdIDs, so the case table can be built while the tests are being
  // registered, before any app exists.
  bool* field;
  bool expected;
};
// Lets a failing case print as CheckBanner="False" where googletest would otherwise dump the
// struct's bytes.
std::ostream& operator<<(std::ostream& o, const SwitchCase& c) { return o << c.attribute << "=\"" << c.text << '"'; }

// AdConfig already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct AdConfigSwitches : AdConfig, ::testing::WithParamInterface<SwitchCase> {};

// The field first gets the opposite of the expected value, so a pass proves that Apply wrote it.
// For CheckFull_GP="1" it starts true and has to come out false.
TEST_P(AdConfigSwitches, TextBecomesTheSwitch) {
  const SwitchCase& c = GetParam();
  *c.field = !c.expected;
  ASSERT_EQ(AdConfigDocument::Apply(Doc(std::string(c.attribute) + "=\"" + c.text + "\""), kDefaults), "");
  EXPECT_EQ(*c.field, c.expected);
}

// Several texts are chosen because their everyday meaning and the letter rule disagree: "1" has no
// t, so CheckFull_GP reads false, and "0" has no f, so CheckBanner1 reads true. "TRUE" and "FALSE"
// show that letter case does not matter.
INSTANTIATE_TEST_SUITE_P(
    AdIDs, AdConfigSwitches,
    ::testing::ValuesIn(std::vector<SwitchCase>{
        // A placement is turned off by any text with a "t" in it, and only by that.
        {"CheckFull_Exit", "True", &AdIDs::checkFull_Exit, true},
        {"CheckFull_Pause", "false", &AdIDs::checkFull_Pause, false},
        {"CheckFull_LevelMain", "no", &AdIDs::checkFull_LevelMain, false},
        {"CheckFull_SFail", "t", &AdIDs::checkFull_SuccessFail, true},
        {"CheckFull_GP", "1", &AdIDs::checkFull_GP, false},
        {"CheckTwo_Banner", "TRUE", &AdIDs::checkinter_connect, true},
        // An allowing switch is turned off by any text with an "f" in it, and only by that.
        {"CheckBanner", "False", &AdIDs::checkbanner, false},
        {"CheckBanner1", "0", &AdIDs::checkbanner1, true},
        {"CheckB_Banner", "f", &AdIDs::checkbig_banner, false},
        {"CheckBannerST", "no", &AdIDs::checkbanner_st, true},
        {"CheckOpnAd", "off", &AdIDs::checkopen_ad, false},
        {"Admb_Only", "true", &AdIDs::AdmbOnlyNew, true},
        {"Admb_Only", "0", &AdIDs::AdmbOnlyNew, true},
        {"AdbDvLgs", "FALSE", &AdIDs::AdbDvLogs, false},
    }));

// The two starting values are the opposite of what the letter rules give for a text with neither
// letter: false for checkFull_Exit, true for checkbanner. Treating an absent attribute as such a
// text would flip both.
TEST_F(AdConfig, AnAbsentSwitchIsLeftAsItIs) {
  AdIDs::checkFull_Exit = true;
  AdIDs::checkbanner = false;
  ASSERT_EQ(AdConfigDocument::Apply(Doc(""), kDefaults), "");
  EXPECT_TRUE(AdIDs::checkFull_Exit);
  EXPECT_FALSE(AdIDs::checkbanner);
}

// Pacing does not follow the switches' rule: an absent attribute is overwritten with a default of
// Apply's own, which differs from the reset value in two of the three fields (200 becomes 150, 3
// becomes 4). The reset comes first because the fixture's app has already applied a document.
TEST_F(AdConfig, PacingBeforeAnyDocumentAndAfterOneWithoutIt) {
  AdIDs::ResetToDefaults();
  EXPECT_EQ(AdIDs::Time_IntAd, 15);
  EXPECT_EQ(AdIDs::Time_OpnAd, 200);
  EXPECT_EQ(AdIDs::Num_OpnAd, 3);
  ASSERT_EQ(AdConfigDocument::Apply(Doc(""), kDefaults), "");
  EXPECT_EQ(AdIDs::Time_IntAd, 15);
  EXPECT_EQ(AdIDs::Time_OpnAd, 150);
  EXPECT_EQ(AdIDs::Num_OpnAd, 4);
}

struct IntegerCase {
  const char* text;
  int expected;
};
std::ostream& operator<<(std::ostream& o, const IntegerCase& c) { return o << '"' << c.text << '"'; }
struct AdConfigPacing : AdConfig, ::testing::WithParamInterface<IntegerCase> {};

// A bad number does not make the document damaged: Apply still succeeds and the field becomes 0,
// not the 15 an absent attribute gives. The whole text has to be an integer, so "12.5" is 0 and
// not 12, and a value too large for an int is 0 as well. Blanks around the digits are accepted.
TEST_P(AdConfigPacing, TextThatIsNotAnIntegerIsZero) {
  ASSERT_EQ(AdConfigDocument::Apply(Doc(std::string("Tm_IntAd=\"") + GetParam().text + "\""), kDefaults), "");
  EXPECT_EQ(AdIDs::Time_IntAd, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AdIDs, AdConfigPacing,
                         ::testing::ValuesIn(std::vector<IntegerCase>{{"30", 30},
                                                                      {" 7 ", 7},
                                                                      {"-2", -2},
                                                                      {"+5", 5},
                                                                      {"abc", 0},
                                                                      {"12.5", 0},
                                                                      {"", 0},
                                                                      {"+-5", 0},
                                                                      {"99999999999", 0}}));

// Identifiers are not trimmed, unlike the integers, so the blanks in " spaced id " survive.
TEST_F(AdConfig, IdentifiersAreKeptAsWrittenAndAbsentOnesTakeTheirDefault) {
  ASSERT_EQ(AdConfigDocument::Apply(Doc("MaxBan_ID=\" spaced id \" AdmobInt_ID=\"\""), kDefaults), "");
  EXPECT_EQ(AdIDs::BannerAdUnitId, " spaced id ");
  EXPECT_EQ(AdIDs::AdmobInt, "");
  // An optional compares equal to a string only when it holds one, so a unit left unset fails here
  // just as a wrong one does.
  for (auto* unit : {&AdIDs::InterstitialAdUnitId, &AdIDs::RewardedAdUnitId, &AdIDs::MRecAdUnitId,
                     &AdIDs::Admobbanner1, &AdIDs::Admobbanner21, &AdIDs::AdmobRec1, &AdIDs::AdmobVd, &AdIDs::AdbDv,
                     &AdIDs::AdQtDv})
    EXPECT_EQ(*unit, "sample-unit");
  EXPECT_EQ(AdIDs::AppOpenAdUnitId, "sample-open-unit");
  EXPECT_EQ(AdIDs::AppOpen1, "sample-open-unit");
  EXPECT_EQ(AdIDs::ApplovinKey, "sample-sdk-key");
  EXPECT_EQ(AdIDs::Account_Name, "");
  // A default nobody configured leaves its identifiers unset, for the network to refuse.
  ASSERT_EQ(AdConfigDocument::Apply(Doc(""), AdConfigDocument::Defaults{}), "");
  EXPECT_FALSE(AdIDs::BannerAdUnitId.has_value());
  EXPECT_FALSE(AdIDs::ApplovinKey.has_value());
}

// AdmbOnlyNew takes what the document says, while AdmbOnly acts as a latch: "false" contains an f
// and clears the first, and the second keeps its true.
TEST_F(AdConfig, AdMobOnlyOnceOnStaysOnWhateverADocumentSays) {
  AdIDs::AdmbOnly = true;
  ASSERT_EQ(AdConfigDocument::Apply(Doc("Admb_Only=\"false\""), kDefaults), "");
  EXPECT_FALSE(AdIDs::AdmbOnlyNew);
  EXPECT_TRUE(AdIDs::AdmbOnly);
}

// AdConfigDamaged documents: each changes nothing when applied, and at start-up is one line and
// the built-in defaults.
struct AdConfigDamaged : AdConfig, ::testing::WithParamInterface<const char*> {};

// 99 and "kept" are neither defaults nor values from the documents, so both a half-applied
// document and a fall back to the defaults would show.
TEST_P(AdConfigDamaged, ChangesNothingAndSaysWhy) {
  AdIDs::Time_IntAd = 99;
  AdIDs::BannerAdUnitId = "kept";
  EXPECT_NE(AdConfigDocument::Apply(GetParam(), kDefaults), "");
  EXPECT_EQ(AdIDs::Time_IntAd, 99);
  EXPECT_EQ(AdIDs::BannerAdUnitId, "kept");
}

// Built on the start-up fixture, so no app has run before the damaged file is in place.
struct AdConfigDamagedAtStartUp : AdConfigStartUp, ::testing::WithParamInterface<const char*> {};

TEST_P(AdConfigDamagedAtStartUp, IsOneLineAndTheBuiltInDefaults) {
  const std::string path = dir + "/ads.xml";
  Write(path, GetParam());
  eng::ApplicationOptions o = Options();
  o.settings[AdSettings::kDocument] = path;
  o.settings[AdSettings::kDefaultAdUnit] = "fallback-unit";
  TestApp run(o);
  EXPECT_EQ(run.CountLogged("ad configuration document"), 1);
  EXPECT_TRUE(run.Logged({"ads.xml", "the built-in defaults stand"}));
  EXPECT_EQ(AdIDs::BannerAdUnitId, "fallback-unit");
  // 150 is the pacing that applying a document without the attribute gives; ResetToDefaults by
  // itself would leave 200.
  EXPECT_EQ(AdIDs::Time_OpnAd, 150);
}

// The first entry breaks off after a readable attribute, so a reader that stored values as it went
// would leave "x" in BannerAdUnitId. The third is well formed but has no ADDIDs element. Both
// suites share the list, so a new kind of damage is tried in both situations.
const char* const kDamaged[] = {"<AdConfig><ADDIDs MaxBan_ID=\"x\"", "not a document at all",
                                "<AdConfig><Other Tm_IntAd=\"3\"/></AdConfig>", ""};
INSTANTIATE_TEST_SUITE_P(AdIDs, AdConfigDamaged, ::testing::ValuesIn(kDamaged));
INSTANTIATE_TEST_SUITE_P(AdIDs, AdConfigDamagedAtStartUp, ::testing::ValuesIn(kDamaged));

TEST_F(AdConfig, TheShippedDocumentGivesTestUnitsAndTheKeysComeFromSettings) {
  EXPECT_EQ(t.CountLogged("ads:"), 0) << "the shipped configuration reads cleanly";
  ASSERT_TRUE(AdIDs::AdmobInt.has_value());
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(AdIDs::AdmobInt->rfind("ca-app-pub-3940256099942544/", 0), 0u);
  const AdConfiguration* config = AdConfiguration::Current();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(AdIDs::ApplovinKey, config->settings().Get(AdSettings::kApplovinKey));
  EXPECT_EQ(AdIDs::ApplovinKey->size(), 86u);
  ASSERT_TRUE(AdConfiguration::SolarAppKey().has_value());
  EXPECT_EQ(AdConfiguration::SolarAppKey()->size(), 16u);
}

// The document sets Tm_IntAd alone, so the banner unit has to come from defaultAdUnit in the data
// folder. The SDK key is given in both places, and the one in the options wins over "data-key".
TEST_F(AdConfigStartUp, SettingsOfTheDataFolderAndTheCommandLineComeBeforeTheShippedOnes) {
  Write(dir + "/services.json",
        R"({"adConfig": {"document": "mine.xml", "defaultAdUnit": "data-unit", "applovinKey": "data-key"}})");
  Write(dir + "/mine.xml", Doc("Tm_IntAd=\"33\""));
  eng::ApplicationOptions o = Options();
  o.settings[AdSettings::kApplovinKey] = "command-line-key";
  TestApp run(o);
  EXPECT_EQ(AdIDs::Time_IntAd, 33) << "a relative document is found beside the file that names it";
  EXPECT_EQ(AdIDs::BannerAdUnitId, "data-unit");
  EXPECT_EQ(AdIDs::ApplovinKey, "command-line-key");
}

TEST_F(AdConfigStartUp, AMissingKeyIsNamedAndNoKeyIsEverLogged) {
  Write(dir + "/services.json", R"({"adConfig": {"applovinKey": ""}})");
  eng::ApplicationOptions o = Options();
  o.settings[AdSettings::kSolarAppKey] = "0123456789abcdef";
  TestApp run(o);
  EXPECT_TRUE(run.Logged({"ads.applovinKey", "not configured"}));
  EXPECT_FALSE(AdIDs::ApplovinKey.has_value());
  EXPECT_EQ(AdConfiguration::SolarAppKey(), "0123456789abcdef");
  // The key is read back from the settings the app really uses, and each captured log line is
  // searched for it.
  const std::string key = *AdConfiguration::Current()->settings().Get(AdSettings::kSolarAppKey);
  for (const std::string& line : run.lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

struct FragmentsCase {
  std::optional<std::string> list;
  std::vector<std::string> expected;
};
std::ostream& operator<<(std::ostream& o, const FragmentsCase& c) {
  return c.list ? o << '"' << *c.list << '"' : o << "unset";
}
// DeviceFragments needs nothing but its argument, so these cases run without a TestApp.
struct DeviceFragmentLists : ::testing::TestWithParam<FragmentsCase> {};

TEST_P(DeviceFragmentLists, EmptyAndBlankEntriesNameNoDevice) {
  EXPECT_EQ(AdIDs::DeviceFragments(GetParam().list), GetParam().expected);
}

// The last row splits at its commas into three pieces. Trimming turns " Redmi 9 " into "Redmi 9"
// with its inner blank kept, and the blank piece after the final comma is dropped, which leaves
// two.
INSTANTIATE_TEST_SUITE_P(AdIDs, DeviceFragmentLists,
                         ::testing::ValuesIn(std::vector<FragmentsCase>{
                             {"a,,b,", {"a", "b"}},
                             {"", {}},
                             {std::nullopt, {}},
                             {" , ,", {}},
                             {"SM-A105F, Redmi 9 ,", {"SM-A105F", "Redmi 9"}},
                         }));

}  // namespace
