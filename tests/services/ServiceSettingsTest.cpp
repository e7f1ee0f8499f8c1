/*
 * Writes settings files into a TestApp's data folder and checks what ServiceSettings::Section
 * makes of them. A section reads as an empty object when the file or the section is missing or
 * unusable, so callers can fall back to defaults. A changed file is taken up on the next frame or
 * through Refresh, and Version rises when that happens. Tests that rewrite the file therefore do
 * one or the other before reading again.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "services/common/ServiceSettings.h"
#include "tests/support/TestApp.h"

namespace {

using svc::ServiceSettings;
using testing_support::TestApp;

// Truncates, so a second call replaces the whole file. The stream closes on return, which puts the
// text on disk before the next read.
void Write(const TestApp& test, const std::string& text) {
  std::ofstream out(std::filesystem::path(test.dataDir()) / ServiceSettings::kFileName, std::ios::binary | std::ios::trunc);
  out << text;
}

TEST(ServiceSettings, NoFileReadsAsEmptySectionsQuietly) {
  TestApp test;
  EXPECT_TRUE(ServiceSettings::Section("ads").is_object());
  EXPECT_TRUE(ServiceSettings::Section("ads").empty());
  // A missing file is a normal state, so nothing may be logged for it.
  EXPECT_EQ(test.CountLogged("services:"), 0);
}

TEST(ServiceSettings, ASectionIsItsObject) {
  TestApp test;
  Write(test, R"({"ads": {"max": {"fill": 0.25}}, "device": {"memoryMB": 900}})");
  // The fallback 1.0 differs from the written 0.25, so a value that was not found cannot pass.
  EXPECT_DOUBLE_EQ(ServiceSettings::Section("ads")["max"].value("fill", 1.0), 0.25);
  EXPECT_EQ(ServiceSettings::Section("device").value("memoryMB", 0), 900);
  EXPECT_TRUE(ServiceSettings::Section("remoteConfig").empty());
}

// A script rewrites the file while the game runs: the next frame reads the new one.
TEST(ServiceSettings, ARewrittenFileIsReadAgainOnTheNextFrame) {
  TestApp test;
  Write(test, R"({"ads": {"connected": true}})");
  EXPECT_TRUE(ServiceSettings::Section("ads").value("connected", false));
  const uint64_t first = ServiceSettings::Version();
  // The new text differs in length as well as content, so the change shows in the file's size even
  // if both writes share a timestamp.
  Write(test, R"({"ads": {"connected": false, "instant": true}})");
  test.Frames(1);
  EXPECT_FALSE(ServiceSettings::Section("ads").value("connected", true));
  EXPECT_GT(ServiceSettings::Version(), first);
  // Unchanged, it is not read again.
  const uint64_t second = ServiceSettings::Version();
  test.Frames(3);
  EXPECT_EQ(ServiceSettings::Version(), second);
  // Removing the file counts as a change too: the old values must not linger.
  std::filesystem::remove(std::filesystem::path(test.dataDir()) / ServiceSettings::kFileName);
  test.Frames(1);
  EXPECT_TRUE(ServiceSettings::Section("ads").empty());
}

struct BadFile {
  const char* name;
  std::string text;
  // A fragment of the log line that tells this fault from the others.
  const char* why;
};
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class ServiceSettingsBadFile : public testing::TestWithParam<BadFile> {};

// Reading the same bad file over five frames must log one line, not five. The test then repairs
// the file to show that the failure is not remembered for good.
TEST_P(ServiceSettingsBadFile, IsLoggedOnceAndReadsAsDefaults) {
  TestApp test;
  Write(test, GetParam().text);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(ServiceSettings::Section("ads").empty());
    test.Frames(1);
  }
  EXPECT_EQ(test.CountLogged("services.json"), 1);
  EXPECT_TRUE(test.Logged({"services.json", GetParam().why, "defaults"}));
  // Put right, it is used.
  Write(test, R"({"ads": {"instant": true}})");
  // Takes up the repaired file at once, with no frame in between.
  ServiceSettings::Refresh();
  EXPECT_TRUE(ServiceSettings::Section("ads").value("instant", false));
}

// TooDeep is a bare array, so it is reported as holding no object, while DeepObject nests 31
// objects, the outer one and thirty inside "ads". TooBig carries 2 * 1024 * 1024 = 2097152
// letters. In SectionNotAnObject the file itself is a valid object and only the section is wrong.
const BadFile kBadFiles[] = {
    {"NotJson", "{\"ads\": {\"fill\": 0.5,", "is not JSON"},
    {"AnArray", "[1, 2, 3]", "holds no object"},
    {"TooDeep", std::string(40, '[') + std::string(40, ']'), "holds no object"},
    {"DeepObject", R"({"ads":)" + [] {
       std::string s;
       for (int i = 0; i < 30; ++i) s += R"({"a":)";
       s += "1";
       for (int i = 0; i < 30; ++i) s += "}";
       return s;
     }() + "}",
     "nests deeper"},
    {"TooBig", "{\"ads\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}", "too big"},
    {"SectionNotAnObject", R"({"ads": [true]})", "is not an object"},
};

INSTANTIATE_TEST_SUITE_P(Files, ServiceSettingsBadFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
