// The headless runner's readers of what a person types: the command line, the level script
// and the first scene it names. Bad input is refused with one short line naming it, and
// nothing out of range is ever cast.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "apps/game/HeadlessRun.h"
#include "apps/game/LevelScript.h"
#include "apps/game/RunOptions.h"
#include "engine/core/Scene.h"
#include "engine/prefs/FolderLock.h"
#include "tests/support/TestApp.h"

using testing_support::TestApp;

namespace {

// Messages quote at most a short excerpt of what they refuse.
constexpr size_t kLongestMessage = 200;

// Builds the argument array that main would receive, with "game" in the program's place. The
// pointers are collected after the insert, because inserting moves the strings and would leave
// earlier pointers stale. They point into `args`, which lives until Parse has returned.
RunOptions ParseLine(std::vector<std::string> args) {
  args.insert(args.begin(), "game");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return RunOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

// Puts each message on its own indented line for a failure report; an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

// One refused command line. `fragment` is a borrowed pointer, so the text behind it must live as
// long as the table.
struct BadCommandLine {
  const char* name;
  std::vector<std::string> args;
  const char* fragment;  // the message names the option and what it takes
};

std::string CaseName(const testing::TestParamInfo<BadCommandLine>& info) { return info.param.name; }
// gtest finds this by argument type and uses it to print a case. Without it a failure would dump
// the raw parameter instead of a readable name.
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

class RefusedCommandLine : public testing::TestWithParam<BadCommandLine> {};

// One matching message is enough, but each message has to fit on one line and within the length
// limit, even when the argument is 100,000 characters long.
TEST_P(RefusedCommandLine, NamesTheOptionInOneShortLine) {
  RunOptions o = ParseLine(GetParam().args);
  ASSERT_FALSE(o.errors.empty()) << "accepted";
  bool named = false;
  for (const std::string& e : o.errors) {
    named = named || e.find(GetParam().fragment) != std::string::npos;
    EXPECT_EQ(e.find('\n'), std::string::npos) << e;
    // The excerpt is cut here too, so an overlong message cannot flood the test report.
    EXPECT_LE(e.size(), kLongestMessage) << e.substr(0, kLongestMessage);
  }
  EXPECT_TRUE(named) << "no message with \"" << GetParam().fragment << "\":" << Joined(o.errors);
}

// These strings must stay above the table: it keeps their c_str() pointers, and globals in one
// source file are initialised in the order they are written. Together they spell the full message,
// for example "--level takes a whole number from 0 to 9999".
const std::string kWhole = " takes a whole number from 0 to ";
const std::string kLevel = "--level" + kWhole + "9999";
const std::string kBuildIndex = "--build-index" + kWhole + "2147483647";
// No upper limit is spelled out here, so the frame cases check the message up to "from 0 to " and
// not the number after it.
const std::string kFrames = "--frames" + kWhole;
const std::string kSeed = "--seed" + kWhole + "18446744073709551615";
const std::string kSeconds = "--seconds takes a number of seconds from 0 to 604800";
const std::string kFixedDt = "--fixed-dt takes a frame length in seconds from 0.0001 to 1";

const BadCommandLine kBadCommandLines[] = {
    {"LevelWithExponent", {"--mode", "arcade", "--level", "1e10"}, kLevel.c_str()},
    {"LevelNegative", {"--mode", "arcade", "--level", "-1"}, kLevel.c_str()},
    {"LevelFraction", {"--mode", "arcade", "--level", "2.5"}, kLevel.c_str()},
    {"LevelPastTheLimit", {"--mode", "arcade", "--level", "10000"}, kLevel.c_str()},
    {"LevelPastInt", {"--mode", "arcade", "--level", "99999999999"}, kLevel.c_str()},
    {"LevelWithoutMode", {"--level", "3"}, "--level needs --mode"},
    {"BuildIndexWithExponent", {"--build-index", "1e10"}, kBuildIndex.c_str()},
    {"BuildIndexNegative", {"--build-index", "-1"}, kBuildIndex.c_str()},
    {"BuildIndexPastInt", {"--build-index", "2147483648"}, kBuildIndex.c_str()},
    {"FramesWithExponent", {"--frames", "1e30"}, kFrames.c_str()},
    {"FramesNegative", {"--frames", "-5"}, kFrames.c_str()},
    {"FramesTrailingText", {"--frames", "12abc"}, kFrames.c_str()},
    {"FramesLeadingSpace", {"--frames", " 12"}, kFrames.c_str()},
    {"FramesEmpty", {"--frames", ""}, kFrames.c_str()},
    {"FramesPastAWeekAtTheShortestFrame", {"--frames", "6048000001"}, kFrames.c_str()},
    {"SeedNegative", {"--seed", "-1"}, kSeed.c_str()},
    {"SeedPastUint64", {"--seed", "18446744073709551616"}, kSeed.c_str()},
    {"SeedFraction", {"--seed", "1.5"}, kSeed.c_str()},
    {"SecondsInfinite", {"--seconds", "inf"}, kSeconds.c_str()},
    {"SecondsNotANumber", {"--seconds", "nan"}, kSeconds.c_str()},
    {"SecondsAbsurd", {"--seconds", "1e300"}, kSeconds.c_str()},
    {"SecondsPastDouble", {"--seconds", "1e400"}, kSeconds.c_str()},
    {"SecondsPastAWeek", {"--seconds", "604801"}, kSeconds.c_str()},
    {"SecondsNegative", {"--seconds", "-1"}, kSeconds.c_str()},
    {"SecondsHex", {"--seconds", "0x10"}, kSeconds.c_str()},
    {"SecondsAndFrames", {"--seconds", "1", "--frames", "60"}, "give --seconds or --frames, not both"},
    {"FixedDtNotANumber", {"--fixed-dt", "nan"}, kFixedDt.c_str()},
    {"RenderScaleTooSmall", {"--render-scale", "0.1"}, "--render-scale takes a fraction of the window from 0.25 to 1"},
    {"RenderScaleAboveOne", {"--render-scale", "2"}, "--render-scale takes a fraction of the window from 0.25 to 1"},
    {"FixedDtInfinite", {"--fixed-dt", "inf"}, kFixedDt.c_str()},
    {"FixedDtZero", {"--fixed-dt", "0"}, kFixedDt.c_str()},
    {"FixedDtTiny", {"--fixed-dt", "1e-300"}, kFixedDt.c_str()},
    {"FixedDtPastASecond", {"--fixed-dt", "2"}, kFixedDt.c_str()},
    {"DataDirEmpty", {"--data-dir", ""}, "--data-dir needs a folder"},
    {"SceneEmpty", {"--scene", ""}, "--scene needs a scene name"},
    {"ScriptEmpty", {"--script", ""}, "--script needs a script file"},
    {"ModeUnknown", {"--mode", "dance"}, "--mode takes campaign, survival or arcade, not 'dance'"},
    {"ModeEmpty", {"--mode", ""}, "--mode takes campaign, survival or arcade"},
    {"ModeWithScene", {"--mode", "arcade", "--scene", "Demo"}, "--mode picks its own scene"},
    {"ValueMissing", {"--seconds"}, "--seconds needs a value"},
    {"UnknownOptionOfAHundredKilobytes", {std::string(100000, 'x')}, "unknown option 'xxxx"},
    {"HugeNumber", {"--frames", std::string(100000, '9')}, kFrames.c_str()},
};

INSTANTIATE_TEST_SUITE_P(RunOptions, RefusedCommandLine, testing::ValuesIn(kBadCommandLines), CaseName);

TEST(RunOptionsParse, TakesEveryNumberUpToItsLimits) {
  // Frames at their limit go with the shortest frame: 604800 / 0.0001 = 6048000000. The level
  // needs a mode beside it, or it would be refused for that reason instead.
  RunOptions o = ParseLine({"--seed", "18446744073709551615", "--frames", "6048000000", "--fixed-dt", "0.0001",
                            "--mode", "arcade", "--level", "9999"});
  ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
  EXPECT_EQ(o.seed, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(o.frames, RunOptions::kMaxFrames);
  EXPECT_DOUBLE_EQ(o.fixedDt, RunOptions::kMinFixedDt);
  EXPECT_EQ(o.level, RunOptions::kMaxLevel);

  // The limits that cannot share a line with the first set: seconds and frames exclude each other,
  // and a mode picks its own scene.
  o = ParseLine({"--seed", "0", "--seconds", "604800", "--fixed-dt", "1", "--build-index", "2147483647"});
  ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
  EXPECT_EQ(o.seed, 0u);
  EXPECT_EQ(o.seconds, RunOptions::kMaxSeconds);
  EXPECT_EQ(o.fixedDt, 1.0);
  EXPECT_EQ(o.buildIndex, std::numeric_limits<int>::max());

  o = ParseLine({"--seconds", "0.5", "--data-dir", "here"});
  ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
  EXPECT_EQ(o.seconds, 0.5);
  EXPECT_EQ(o.dataDir, "here");
}

// Each mode's own name is fed back in, so the parser and PlayModes::Name have to agree on the
// spelling. Without the option `mode` stays unset, which differs from any of the three modes.
TEST(RunOptionsParse, TheModeIsReadOnceIntoThePlayMode) {
  for (PlayMode m : {PlayMode::Campaign, PlayMode::Survival, PlayMode::Arcade}) {
    RunOptions o = ParseLine({"--mode", PlayModes::Name(m)});
    ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
    EXPECT_EQ(o.mode, m) << PlayModes::Name(m);
  }
  EXPECT_FALSE(ParseLine({}).mode);
}

TEST(RunOptionsParse, TheAutopilotPlaysOnlyWhenAsked) {
  EXPECT_FALSE(ParseLine({}).autoplay);
  // The style after --autoplay is optional. The next word here is another option, so it must be
  // read as such and not taken for a style.
  RunOptions o = ParseLine({"--autoplay", "--script", "play.txt"});
  ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
  EXPECT_TRUE(o.autoplay) << "with a script too";
  EXPECT_EQ(o.autoplayStyle, AutopilotStyle::Expert) << "the expert unless asked";
}

TEST(RunOptionsParse, TheAutopilotPlaysAsAPersonWhenAsked) {
  RunOptions o = ParseLine({"--autoplay", "person", "--seed", "4"});
  ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.autoplayStyle, AutopilotStyle::Person);
  EXPECT_EQ(o.seed, 4u);
  o = ParseLine({"--autoplay", "expert"});
  ASSERT_TRUE(o.errors.empty()) << Joined(o.errors);
  EXPECT_EQ(o.autoplayStyle, AutopilotStyle::Expert);
  // A word that is not an option does count as the style, so an unknown one is refused, with
  // exactly one message.
  o = ParseLine({"--autoplay", "robot"});
  ASSERT_EQ(o.errors.size(), 1u);
  EXPECT_EQ(o.errors[0], "--autoplay takes expert or person, not 'robot'");
}

// The cases cover the default, seconds divided by the frame length (2 / 0.5 = 4), and a frame
// count taken as given. The last is the largest quotient, 6048000000, which is too big for a
// 32-bit int.
TEST(RunOptionsParse, TheFrameCountStaysInRangeAtTheLimits) {
  EXPECT_EQ(ParseLine({}).FramesToRun(), 1800) << "30 s at 60 frames a second";
  EXPECT_EQ(ParseLine({"--seconds", "2", "--fixed-dt", "0.5"}).FramesToRun(), 4);
  EXPECT_EQ(ParseLine({"--frames", "7"}).FramesToRun(), 7);
  EXPECT_EQ(ParseLine({"--seconds", "604800", "--fixed-dt", "0.0001"}).FramesToRun(), RunOptions::kMaxFrames);
}

// `line` is a std::string because some rows are built at run time, up to 100,000 characters.
// `fragment` is borrowed, as in the command-line table.
struct BadScript {
  const char* name;
  std::string line;
  const char* fragment;
};

std::string ScriptCaseName(const testing::TestParamInfo<BadScript>& info) { return info.param.name; }
// Prints the case name alone, which keeps the very long lines out of a failure report.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class RefusedScriptLine : public testing::TestWithParam<BadScript> {};

// The bad line sits between good ones: a refused line must refuse the script, not quietly
// take the later actions with it.
TEST_P(RefusedScriptLine, NamesTheFileAndLine) {
  // The good lines around it would parse by themselves. The bad one is the second line, hence ":2:
  // " in the message, and the list must come back empty even though "1 kill" was read before it.
  LevelScript s;
  std::string error;
  EXPECT_FALSE(LevelScript::Parse("1 kill\n" + GetParam().line + "\n5 quit\n", "play.txt", s, error));
  EXPECT_NE(error.find("play.txt:2: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
  EXPECT_LE(error.size(), kLongestMessage) << error.substr(0, kLongestMessage);
  EXPECT_TRUE(s.actions().empty());
}

// Defined before the table because the table stores its c_str() pointer.
const std::string kSecondsFirst = "the line must start with the seconds since start, a number from 0 to 604800";

// Numbers are taken from the end of the line and the rest is the name, which explains several
// messages. In "4 axis Joystick Move Y 1.5 2" the 2 is the seconds and 1.5 the value, so 1.5 is
// what gets refused. In "4 axis 0.5 2" both numbers are used up and no name is left. In "4 look
// 30" the 30 counts as the pitch, so the yaw is missing, and in "4 look left up" the pitch 'up' is
// refused first. A control character is shown as '?' in the message.
const BadScript kBadScriptLines[] = {
    {"TimeNotANumber", "nan kill", kSecondsFirst.c_str()},
    {"TimeInfinite", "inf kill", kSecondsFirst.c_str()},
    {"TimeNegative", "-0.5 kill", kSecondsFirst.c_str()},
    {"TimeAbsurd", "1e300 kill", kSecondsFirst.c_str()},
    {"TimePastDouble", "1e400 kill", kSecondsFirst.c_str()},
    {"TimeHex", "0x10 kill", kSecondsFirst.c_str()},
    {"TimeWithUnit", "1.5s kill", kSecondsFirst.c_str()},
    {"TimeGarbage", "x kill", kSecondsFirst.c_str()},
    {"UnknownAction", "2 jump", "unknown action 'jump' (kill, press, hold, axis, look, fire, spawn, background or quit)"},
    {"BackgroundWithoutSeconds", "4 background", "'background' needs how many seconds, a number from 0 to 604800, at the end"},
    {"BackgroundWithMore", "4 background call 2", "'background' takes the seconds only"},
    {"NoAction", "3", "no action after the seconds"},
    {"PressWithoutButton", "4 press", "'press' needs the name of a button"},
    {"KillWithArgument", "4 kill now", "'kill' takes no argument"},
    {"LongLine", "4 press " + std::string(5000, 'B'), "a line holds at most 1000 bytes"},
    {"LongGarbage", std::string(100000, 'z'), "a line holds at most 1000 bytes"},
    {"ControlCharacters", "4 da\x01nce", "unknown action 'da?nce'"},
    {"HoldWithoutSeconds", "4 hold Jump",
     "'hold' needs how many seconds, a number from 0 to 604800, not 'Jump'"},
    {"HoldWithoutButton", "4 hold 0.5", "'hold' needs the name of a button before the seconds"},
    {"HoldWithNothing", "4 hold", "'hold' needs how many seconds, a number from 0 to 604800, at the end"},
    {"HoldNegative", "4 hold Fire -1", "'hold' needs how many seconds"},
    {"HoldEndless", "4 hold Fire inf", "'hold' needs how many seconds"},
    {"HoldPastAWeek", "4 hold Fire 604801", "'hold' needs how many seconds"},
    {"AxisPastFullDeflection", "4 axis Joystick Move Y 1.5 2",
     "'axis' needs the value, a number from -1 to 1, not '1.5'"},
    {"AxisWithoutValue", "4 axis Joystick 2",
     "'axis' needs the value, a number from -1 to 1, not 'Joystick'"},
    {"AxisWithoutName", "4 axis 0.5 2", "'axis' needs the name of an axis before the value"},
    {"AxisNotANumber", "4 axis Mouse X nan 1", "'axis' needs the value"},
    {"LookWithOneAngle", "4 look 30",
     "'look' needs the yaw in degrees, a number from -3600 to 3600, at the end"},
    {"LookWithThreeAngles", "4 look 1 2 3", "'look' takes the yaw and the pitch only"},
    {"LookTooFar", "4 look 5000 0",
     "'look' needs the yaw in degrees, a number from -3600 to 3600, not '5000'"},
    {"LookWithWords", "4 look left up",
     "'look' needs the pitch in degrees, a number from -3600 to 3600, not 'up'"},
    {"FireWithButton", "4 fire Fire 2", "'fire' takes the seconds only"},
    {"FireWithoutSeconds", "4 fire", "'fire' needs how many seconds"},
    {"SpawnWithoutCount", "4 spawn Soldier",
     "'spawn' needs how many copies, a whole number from 1 to 100, not 'Soldier'"},
    {"SpawnWithNothing", "4 spawn", "'spawn' needs how many copies, a whole number from 1 to 100, at the end"},
    {"SpawnNone", "4 spawn Soldier 0", "'spawn' needs how many copies"},
    {"SpawnACrowd", "4 spawn Soldier 101", "'spawn' needs how many copies"},
    {"SpawnNegative", "4 spawn Soldier -3", "'spawn' needs how many copies"},
    {"SpawnAFraction", "4 spawn Soldier 2.5", "'spawn' needs how many copies, a whole number from 1 to 100, not '2.5'"},
    {"SpawnWithoutPrefab", "4 spawn 3", "'spawn' needs the name of a prefab before the count"},
    {"SpawnOutsideThePrefabs", "4 spawn ../scenes/Start 3", "the prefab name has '..'"},
    {"SpawnFromAnAbsolutePath", "4 spawn /tmp/Soldier 3", "the prefab name is an absolute path"},
};

INSTANTIATE_TEST_SUITE_P(LevelScript, RefusedScriptLine, testing::ValuesIn(kBadScriptLines), ScriptCaseName);

// The text is made of 17-byte lines, well under the limit for one line, and stops just past the
// limit for the whole script, so size is what gets it refused.
TEST(LevelScriptParse, AnOversizedScriptIsRefusedWhole) {
  std::string text;
  while (text.size() <= LevelScript::kMaxBytes) text += "# a comment line\n";
  LevelScript s;
  std::string error;
  EXPECT_FALSE(LevelScript::Parse(text, "big.txt", s, error));
  EXPECT_NE(error.find("big.txt: "), std::string::npos) << error;
  EXPECT_NE(error.find("at most 1048576 bytes"), std::string::npos) << error;
  // The stream overload has to apply the same limit as the string overload.
  std::istringstream in(text);
  EXPECT_FALSE(LevelScript::Parse(in, "big.txt", s, error)) << "read from a stream";
  EXPECT_NE(error.find("at most 1048576 bytes"), std::string::npos) << error;
}

// A script three times the limit is refused with its own size, not the size read so far.
TEST(LevelScriptLoad, AnOversizedScriptIsRefusedWithItsRealSize) {
  const std::string dir = testing_support::MakeTempDir("sh-script-");
  const std::string path = dir + "/huge.txt";
  // Three times 1048576 plus 7 is 3145735. The odd remainder makes the size easy to tell from a
  // multiple of the limit or from a count that stopped early.
  const std::size_t bytes = 3 * LevelScript::kMaxBytes + 7;
  {
    // The inner block closes the stream, so the whole file has been written out before Load looks
    // at its size.
    std::ofstream out(path, std::ios::binary);
    out << std::string(bytes, '#');
  }
  LevelScript s;
  std::string error;
  EXPECT_FALSE(LevelScript::Load(path, s, error));
  EXPECT_NE(error.find(std::to_string(bytes) + " bytes"), std::string::npos) << error;
  EXPECT_NE(error.find("at most " + std::to_string(LevelScript::kMaxBytes) + " bytes"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(LevelScriptParse, WindowsLineEndsAndTabsReadAsBlanks) {
  LevelScript s;
  std::string error;
  ASSERT_TRUE(LevelScript::Parse("5\tquit\r\n1 kill\r\n2  press  Next Level \r\n", "play.txt", s, error)) << error;
  ASSERT_EQ(s.actions().size(), 3u);
  EXPECT_EQ(s.actions()[0].kind, LevelScript::Action::Kind::Kill);
  // The blanks around the name are dropped, including the one before the line end, while the space
  // inside it stays.
  EXPECT_EQ(s.actions()[1].argument, "Next Level");
  EXPECT_EQ(s.actions()[2].kind, LevelScript::Action::Kind::Quit);
  EXPECT_EQ(s.actions()[2].line, 1);
}

// What each action reads into, names with spaces included: the numbers are the last words.
struct GoodScript {
  const char* name;
  std::string line;
  LevelScript::Action::Kind kind;
  std::string argument;
  // How long the action lasts; 0 for actions that take no seconds.
  double seconds;
  // `value` is the axis deflection or the yaw of a look, and `pitch` belongs to a look alone. Rows
  // leave at 0 what their action does not use.
  float value, pitch;
};

std::string GoodCaseName(const testing::TestParamInfo<GoodScript>& info) { return info.param.name; }
void PrintTo(const GoodScript& c, std::ostream* os) { *os << c.name; }

class ReadScriptLine : public testing::TestWithParam<GoodScript> {};

// Every field is compared, not just the ones the action uses, so a number that lands in the wrong
// field is caught.
TEST_P(ReadScriptLine, IntoItsAction) {
  const GoodScript& c = GetParam();
  LevelScript s;
  std::string error;
  ASSERT_TRUE(LevelScript::Parse(c.line + "\n", "play.txt", s, error)) << error;
  ASSERT_EQ(s.actions().size(), 1u);
  const LevelScript::Action& a = s.actions()[0];
  EXPECT_EQ(a.kind, c.kind);
  EXPECT_EQ(a.argument, c.argument);
  EXPECT_DOUBLE_EQ(a.seconds, c.seconds);
  EXPECT_FLOAT_EQ(a.value, c.value);
  EXPECT_FLOAT_EQ(a.pitch, c.pitch);
  // Each row starts with 2.5, so the start time is checked here and not stored in the table.
  EXPECT_DOUBLE_EQ(a.at, 2.5);
}

using Kind = LevelScript::Action::Kind;
// The good side of reading from the end. "axis Joystick Move Y -1 3" takes 3 as the seconds, -1 as
// the value and the remaining words as the name. "hold  Throw Grenade\t1 " shows that extra blanks
// and tabs around the name do not end up in it. A hold of 0 seconds and look angles of exactly
// 3600 and -3600 are still accepted.
const GoodScript kGoodScriptLines[] = {
    {"Hold", "2.5 hold Jump 0.5", Kind::Hold, "Jump", 0.5, 0, 0},
    {"HoldANameWithSpaces", "2.5 hold  Throw Grenade\t1 ", Kind::Hold, "Throw Grenade", 1, 0, 0},
    {"HoldForNoTimeIsATap", "2.5 hold Reload 0", Kind::Hold, "Reload", 0, 0, 0},
    {"Axis", "2.5 axis Joystick Move Y -1 3", Kind::Axis, "Joystick Move Y", 3, -1, 0},
    {"AxisFraction", "2.5 axis Mouse X 0.25 0.1", Kind::Axis, "Mouse X", 0.1, 0.25, 0},
    {"Look", "2.5 look -40 12.5", Kind::Look, "", 0, -40, 12.5f},
    {"LookAtTheLimits", "2.5 look 3600 -3600", Kind::Look, "", 0, 3600, -3600},
    {"Fire", "2.5 fire 4", Kind::Fire, "", 4, 0, 0},
    {"PressKeepsItsSpaces", "2.5 press Next Level", Kind::Press, "Next Level", 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(LevelScript, ReadScriptLine, testing::ValuesIn(kGoodScriptLines), GoodCaseName);

// Spawn has its own table because it fills a prefab name and a count rather than seconds and
// angles.
struct GoodSpawn {
  const char* name;
  std::string line;
  std::string prefab;
  int count;
};

std::string SpawnCaseName(const testing::TestParamInfo<GoodSpawn>& info) { return info.param.name; }
void PrintTo(const GoodSpawn& c, std::ostream* os) { *os << c.name; }

class ReadSpawnLine : public testing::TestWithParam<GoodSpawn> {};

// The prefab name arrives in `argument`, the same field that holds a button or axis name for other
// actions.
TEST_P(ReadSpawnLine, IntoThePrefabAndTheCount) {
  const GoodSpawn& c = GetParam();
  LevelScript s;
  std::string error;
  ASSERT_TRUE(LevelScript::Parse(c.line + "\n", "play.txt", s, error)) << error;
  ASSERT_EQ(s.actions().size(), 1u);
  EXPECT_EQ(s.actions()[0].kind, Kind::Spawn);
  EXPECT_EQ(s.actions()[0].argument, c.prefab);
  EXPECT_EQ(s.actions()[0].count, c.count);
}

// Both ends of the range, 1 and 100, are accepted. "Heavy Soldier  23 " splits at its last word
// into the name and the count 23. A slash inside the name is allowed, in contrast to the refused
// ".." and absolute paths.
const GoodSpawn kGoodSpawnLines[] = {
    {"One", "0.5 spawn Soldier 1", "Soldier", 1},
    {"ANameWithSpaces", "0.5 spawn\tHeavy Soldier  23 ", "Heavy Soldier", 23},
    {"AtTheLimit", "0.5 spawn Soldier 100", "Soldier", 100},
    {"FromASubfolder", "0.5 spawn enemies/Sniper 2", "enemies/Sniper", 2},
};

INSTANTIATE_TEST_SUITE_P(LevelScript, ReadSpawnLine, testing::ValuesIn(kGoodSpawnLines), SpawnCaseName);

// gtest builds a new fixture for each test, so every test gets its own folder.
struct ScriptFile : testing::Test {
  std::filesystem::path dir = testing_support::MakeTempDir("sh-runner-");
  ~ScriptFile() override {
    // The error code keeps a failed removal from throwing, which inside a destructor would end the
    // whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // its path is handed out. Binary mode keeps the line ends as given.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. A
  // test therefore goes on to check the text even if the load wrongly succeeds.
  std::string LoadError(const std::string& path) {
    LevelScript s;
    std::string error;
    EXPECT_FALSE(LevelScript::Load(path, s, error)) << path;
    EXPECT_TRUE(s.actions().empty());
    return error;
  }
};

TEST_F(ScriptFile, AFolderIsNotAnEmptyScript) {
  std::string error = LoadError(dir.string());
  EXPECT_NE(error.find("--script " + dir.string() + ": a folder, not a script file"), std::string::npos) << error;
}

TEST_F(ScriptFile, AMissingFileOrADeviceIsRefused) {
  EXPECT_NE(LoadError((dir / "none.txt").string()).find("none.txt: no such file"), std::string::npos);
  // /dev/null can be opened and reads as empty, so a check that the file merely opens would accept
  // it as a script without actions.
  EXPECT_NE(LoadError("/dev/null").find("/dev/null: not a regular file"), std::string::npos);
}

// Load has to put the full path into the message, so the person who typed it can find the line.
TEST_F(ScriptFile, ABadLineIsNamedByFileAndLine) {
  std::string path = Write("play.txt", "1 kill\nnan quit\n");
  std::string error = LoadError(path);
  EXPECT_NE(error.find(path + ":2: the line must start with the seconds"), std::string::npos) << error;
}

TEST_F(ScriptFile, AGoodFileLoads) {
  LevelScript s;
  std::string error;
  ASSERT_TRUE(LevelScript::Load(Write("play.txt", "1 kill\n12 press Next\n20 quit\n"), s, error)) << error;
  EXPECT_EQ(s.actions().size(), 3u);
}

// StartFirstScene in a fresh application, with the log kept.
struct FirstScene : testing::Test {
  TestApp t;
  // Each test fills in the options by hand, so Parse and its checks play no part here.
  RunOptions o;
  bool Start() { return StartFirstScene(o); }
};

// Two lines are expected: the loader's reason and the runner's conclusion. With no active scene
// left behind, there is nothing that could run a frame.
TEST_F(FirstScene, AnUnknownNameIsRefusedBeforeAFrameRuns) {
  o.scene = "NoSuchScene";
  EXPECT_FALSE(Start());
  EXPECT_TRUE(t.Logged({"no scene named 'NoSuchScene'"})) << "the loader's own line";
  EXPECT_TRUE(t.Logged({"the first scene 'NoSuchScene' could not be loaded"}));
  EXPECT_EQ(t.app().activeScene(), nullptr);
}

TEST_F(FirstScene, ABuildIndexPastTheListIsRefused) {
  o.buildIndex = 99;
  EXPECT_FALSE(Start());
  // The text stops before the length of the build list, so adding a scene does not break the test.
  EXPECT_TRUE(t.Logged({"--build-index 99: the build list holds "}));
}

TEST_F(FirstScene, ASceneFileTheLoaderRefusesIsRefused) {
  std::filesystem::path file = std::filesystem::path(t.dataDir()) / "Broken.json";
  // Valid JSON that lacks the "objects" array, so the refusal comes from the scene's content and
  // not from its syntax. The temporary stream closes the file before the loader opens it.
  std::ofstream(file) << "{\"name\": \"Broken\"}";
  // The scene option takes a path to a file here, not just the name of a known scene.
  o.scene = file.string();
  EXPECT_FALSE(Start());
  EXPECT_TRUE(t.Logged({"a scene file needs an \"objects\" array"})) << "the loader's own line";
  EXPECT_TRUE(t.Logged({"the first scene", "could not be loaded"}));
}

// Past the last level of its mode, campaign and arcade alike, nothing plays an empty level.
struct LevelPastTheLast {
  const char* name;
  PlayMode mode;
  int level;
};

// 15 is the first number past fifteen levels counted from 0. 9999 is the largest level the command
// line accepts, so parsing lets it through and it has to be stopped when the scene is chosen.
const LevelPastTheLast kLevelsPastTheLast[] = {
    {"CampaignPastItsFifteen", PlayMode::Campaign, 15},
    {"ArcadeOnePastItsSevenMaps", PlayMode::Arcade, 168},
    {"ArcadeFarPast", PlayMode::Arcade, 9999},
};

// FirstScene is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base and make the class ambiguous.
struct FirstSceneOfALevel : FirstScene, testing::WithParamInterface<LevelPastTheLast> {};

TEST_P(FirstSceneOfALevel, ALevelPastTheLastIsRefused) {
  o.mode = GetParam().mode;
  o.level = GetParam().level;
  EXPECT_FALSE(Start());
  // The message repeats the mode and level as typed on the command line, built from the same
  // PlayModes::Name the parser is tested against.
  EXPECT_TRUE(t.Logged({std::string("--mode ") + PlayModes::Name(GetParam().mode) + " --level " +
                        std::to_string(GetParam().level) + ": no gameplay scene plays it"}));
  EXPECT_EQ(t.app().activeScene(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(PastTheLast, FirstSceneOfALevel, testing::ValuesIn(kLevelsPastTheLast),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is advanced between Start and the checks, so the load must be complete when Start
// returns.
TEST_F(FirstScene, AKnownSceneIsActiveBeforeTheFirstFrame) {
  o.buildIndex = 1;
  ASSERT_TRUE(Start());
  ASSERT_NE(t.app().activeScene(), nullptr);
  EXPECT_EQ(t.app().activeScene()->name(), "LobbyScene");
}


// A second copy of the game on a folder another copy holds must not overwrite that copy's
// progress: it says so and stops before any scene runs.
TEST(SecondCopy, ARunOnAFolderAnotherCopyHoldsStopsWithExitCode2) {
  std::string dir = testing_support::MakeTempDir();
  eng::FolderLock other;
  std::string reason;
  // Stands in for the other copy by holding the lock file in the data folder. The file name must
  // match the one a run locks, or the run would find the folder free.
  ASSERT_EQ(other.Take((std::filesystem::path(dir) / "prefs.db.lock").string(), reason), eng::FolderLock::State::Held);
  std::vector<std::string> lines;
  eng::Log::SetConsole(false);
  // The sink copies each line, since a string_view does not own its text. It writes to a local
  // vector by reference, so it has to be removed before this test ends.
  int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view text) { lines.emplace_back(text); });
  RunOptions o;
  o.headless = true;
  o.dataDir = dir;
  // A scene and a short time that can run, as the second call shows, so the held lock is what
  // stops the first one.
  o.scene = "Demo";
  o.seconds = 1;
  EXPECT_EQ(RunHeadless(o), 2);
  eng::Log::RemoveSink(sink);
  eng::Log::SetConsole(true);
  bool said = false;
  for (const std::string& l : lines) said = said || l.find("is in use by another copy of the game; stopping") != std::string::npos;
  EXPECT_TRUE(said);
  // The same options are used again after the release, so the change from 2 to 0 is down to the
  // lock alone.
  other.Release();
  EXPECT_EQ(RunHeadless(o), 0) << "free again once the other copy has gone";
  std::filesystem::remove_all(dir);
}

}  // namespace
