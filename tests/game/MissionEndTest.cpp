// The ending of a mission on its own: whichever of success and failure is decided first
// wins, time running out counts as failure, and only a decided success pays out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/MissionEnd.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;
using Ending = MissionEnd::Ending;

namespace {

// 's' success asked for, 'f' failure asked for, 't' time runs out; the answer of each
// request ('y' taken, 'n' refused, '-' for the clock, which answers nothing).
struct EndCase {
  const char* name;
  std::string events, answers;
  Ending ending;
  bool paysOut;
};

struct Ends : ::testing::TestWithParam<EndCase> {};

TEST_P(Ends, TheFirstDecidedEndingWins) {
  const EndCase& c = GetParam();
  TestApp t;
  MissionEnd end;
  std::string answers;
  for (char e : c.events) {
    if (e == 's') answers += end.DecideSuccess(5) ? 'y' : 'n';
    if (e == 'f') answers += end.DecideFailure(5) ? 'y' : 'n';
    if (e == 't') {
      end.TimeRanOut();
      answers += '-';
    }
  }
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(end.ending(), c.ending);
  EXPECT_EQ(end.MayPayOut(), c.paysOut);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ends,
    ::testing::ValuesIn(std::vector<EndCase>{
        {"NothingDecided", "", "", Ending::None, false},
        {"Won", "s", "y", Ending::Success, true},
        {"DyingAfterTheLastKillStillWins", "sf", "yn", Ending::Success, true},
        {"AKillAfterDeathDoesNotWin", "fs", "yn", Ending::Failure, false},
        {"OneFailureSequenceOnly", "ff", "yn", Ending::Failure, false},
        {"TimeUpThenItsFailureSequence", "tf", "-y", Ending::Failure, false},
        {"AKillAfterTimeUpDoesNotUndoTheLoss", "ts", "-n", Ending::Failure, false},
        {"TimeUpAfterAWinChangesNothing", "stf", "y-n", Ending::Success, true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionEnd, EachRefusalSaysWhichEndingIsUnderWay) {
  TestApp t;
  MissionEnd end;
  end.DecideFailure(5);
  end.DecideSuccess(5);
  EXPECT_TRUE(t.Logged({"success ignored: the mission is already ending in failure"}));
  EXPECT_FALSE(end.MayPayOut());
  EXPECT_TRUE(t.Logged({"OnSucess ignored: the mission has been lost"}));
}

}  // namespace
