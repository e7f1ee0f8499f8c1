// The analytics service's name and parameter rules: what it refuses or cuts is never lost
// quietly but recorded in analytics_dropped.jsonl with the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsService.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

// Reads a file of one JSON value per line. A file that was never written reads as an empty list,
// which is how the tests see that nothing was sent or dropped; a line that is not JSON throws out
// of the test.
std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Names run p0, p1 and so on, so they are distinct and valid, and the count alone decides the
// outcome.
std::vector<svc::AnalyticsParameter> Params(int n) {
  std::vector<svc::AnalyticsParameter> params;
  for (int i = 0; i < n; ++i) params.push_back({"p" + std::to_string(i), int64_t{i}});
  return params;
}

// One event to log and what should become of it. The label names the test, since the event name
// may hold spaces, which GoogleTest does not take in test names.
struct NameCase {
  const char* label;
  std::string name;
  std::vector<svc::AnalyticsParameter> params;
  // Empty: sent as it is. Else the outcome recorded and a fragment of the reason.
  std::string outcome;
  std::string reason;
};
std::ostream& operator<<(std::ostream& o, const NameCase& c) { return o << c.label; }

// The member t is built before the constructor body runs, so there is a current service to switch
// on. Without that switch an event would be dropped for another reason than the one under test.
struct AnalyticsNameRules : ::testing::TestWithParam<NameCase> {
  TestApp t;
  AnalyticsNameRules() { svc::AnalyticsService::Current()->SetAnalyticsCollectionEnabled(true); }
};

TEST_P(AnalyticsNameRules, RefusedOrCutEventsAreRecordedWithTheReason) {
  const NameCase& c = GetParam();
  svc::AnalyticsService::Current()->LogEvent(c.name, c.params);
  const std::vector<nlohmann::json> sent = Lines(t.dataDir() + "/analytics.jsonl");
  const std::vector<nlohmann::json> dropped = Lines(t.dataDir() + "/analytics_dropped.jsonl");
  if (c.outcome.empty()) {
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["name"], c.name);
    EXPECT_TRUE(dropped.empty());
    return;
  }
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]["name"], c.name);
  EXPECT_EQ(dropped[0]["outcome"], c.outcome);
  EXPECT_NE(dropped[0]["reason"].get<std::string>().find(c.reason), std::string::npos) << dropped[0]["reason"];
  EXPECT_EQ(dropped[0]["params"].size(), c.params.size()) << "the record keeps what the game sent";
  EXPECT_TRUE(t.Logged({"analytics: event '" + c.name + "' " + c.outcome}));
  // A cut value still goes out, cut; a refused event does not.
  EXPECT_EQ(sent.size(), c.outcome == "truncated" ? 1u : 0u);
  // The size is tested again because the EXPECT above does not stop the test, and sent[0] needs an
  // entry.
  if (c.outcome == "truncated" && sent.size() == 1) {
    EXPECT_EQ(sent[0]["params"]["text"].get<std::string>().size(), 100u);
  }
}

// Limits are tested on both sides: 40 and 41 characters in a name, 25 and 26 parameters, 100 and
// 101 characters in a value. The overlong value is cut to 100 and still sent, while the other two
// oversteps refuse the event.
INSTANTIATE_TEST_SUITE_P(
    Analytics, AnalyticsNameRules,
    ::testing::ValuesIn(std::vector<NameCase>{
        {"Valid", "ZPW2_CM_Level_3", {{"value", 0.5}, {"currency", std::string("USD")}}, "", ""},
        {"FortyCharacters", std::string(40, 'a'), {}, "", ""},
        {"FortyOneCharacters", std::string(41, 'a'), {}, "dropped", "longer than 40"},
        {"LeadingDigit", "1st_level", {}, "dropped", "must start with a letter"},
        {"Space", "Mode Selection: Menu", {}, "dropped", "only letters, digits and underscores"},
        {"ReservedFirebase", "firebase_x", {}, "dropped", "reserved prefix firebase_"},
        {"ReservedGoogle", "google_x", {}, "dropped", "reserved prefix google_"},
        {"ReservedGa", "ga_x", {}, "dropped", "reserved prefix ga_"},
        {"TwentyFiveParameters", "many", Params(25), "", ""},
        {"TwentySixParameters", "many", Params(26), "dropped", "26 parameters, more than 25"},
        {"BadParameterName", "ev", {{"ga_session", int64_t{1}}}, "dropped", "reserved prefix ga_ ('ga_session')"},
        {"HundredCharacterValue", "ev", {{"text", std::string(100, 'v')}}, "", ""},
        {"HundredAndOneCharacterValue", "ev", {{"text", std::string(101, 'v')}}, "truncated", "'text' (101 characters)"},
    }),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

TEST(AnalyticsOff, EventsBeforeCollectionStartsAreRecordedNotLost) {
  TestApp t;
  // A new TestApp starts with collection off. The fixture above is not used here, as it would turn
  // it on.
  svc::AnalyticsService::Current()->LogEvent("CAMPAIGN_Select");
  const std::vector<nlohmann::json> dropped = Lines(t.dataDir() + "/analytics_dropped.jsonl");
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]["reason"], "analytics collection is not enabled");
}

}  // namespace
