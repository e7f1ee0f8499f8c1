// The leave and resume guards on their own: which taps start a countdown and which are
// ignored, and what the back key does on each screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/LeaveGuard.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;
using BackKey = LeaveGuard::BackKey;
using Kind = LeaveGuard::Kind;

namespace {

// 'r' resume tapped, 'l' a leave tapped (restart, next or home), 'd' the resume countdown
// ends; the answers: 'y' a countdown starts, 'n' ignored, '-' for the end of a countdown.
struct TapCase {
  const char* name;
  std::string taps, answers;
};

struct Taps : ::testing::TestWithParam<TapCase> {};

TEST_P(Taps, OneCountdownAtATime) {
  const TapCase& c = GetParam();
  TestApp t;
  LeaveGuard guard;
  std::string answers;
  for (char e : c.taps) {
    if (e == 'd') {
      guard.Resumed();
      answers += '-';
    } else {
      answers += guard.Begin("tap", e == 'l' ? Kind::Leave : Kind::Resume) ? 'y' : 'n';
    }
  }
  EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(Cases, Taps,
                         ::testing::ValuesIn(std::vector<TapCase>{
                             {"Resume", "r", "y"},
                             {"SecondResumeIgnored", "rr", "yn"},
                             {"ResumeAgainAfterItsCountdown", "rdr", "y-y"},
                             {"SecondNextDoesNotSkipALevel", "ll", "yn"},
                             {"LeavingDuringAResume", "rl", "yy"},
                             {"NoResumeWhileLeaving", "lr", "yn"},
                             {"ALeaveIsForGood", "ldlr", "y-nn"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  LeaveGuard::Screen screen;
  const char* before;  // taps already made
  BackKey key;
};

struct Back : ::testing::TestWithParam<KeyCase> {};

TEST_P(Back, PausesPlayAndResumesAPause) {
  const KeyCase& c = GetParam();
  TestApp t;
  LeaveGuard guard;
  for (const char* e = c.before; *e; ++e) guard.Begin("tap", *e == 'l' ? Kind::Leave : Kind::Resume);
  EXPECT_EQ(guard.OnBackKey(c.screen), c.key);
}

constexpr LeaveGuard::Screen kPlaying{false, true, false, true};

INSTANTIATE_TEST_SUITE_P(Cases, Back,
                         ::testing::ValuesIn(std::vector<KeyCase>{
                             {"InPlayPauses", kPlaying, "", BackKey::Pause},
                             {"PausedResumes", {true, false, false, false}, "", BackKey::Resume},
                             {"HeldByAnotherPanel", {false, false, false, true}, "", BackKey::Nothing},
                             {"MissionEnded", {false, true, true, true}, "", BackKey::Nothing},
                             {"NoPauseButtonOnScreen", {false, true, false, false}, "", BackKey::Nothing},
                             {"DuringTheResumeCountdown", kPlaying, "r", BackKey::Nothing},
                             {"WhileLeaving", kPlaying, "l", BackKey::Nothing},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
