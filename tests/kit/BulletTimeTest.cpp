// Bullet time on its own: one frame's step in each state, the glide down and back up at
// frame lengths that do and do not divide it, and a timed spell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fps/BulletTime.h"

namespace {

// The state going into one Advance call and the step expected out of it. The step lists applies,
// timeScale, fixedStep, enterFx and exitFx in that order.
struct StepCase {
  const char* name;
  bool active, fxPlayed;
  float scale, delta;
  bool restarting;
  BulletTime::Step step;
};

struct Step : ::testing::TestWithParam<StepCase> {};

TEST_P(Step, GlidesTheScaleAndSaysWhichSoundIsDue) {
  const StepCase& c = GetParam();
  BulletTime b;
  b.active = c.active;
  // A sound is due when this flag and active disagree: on but not yet played gives enterFx, off
  // but still marked as played gives exitFx. When they agree the step is silent.
  b.fxPlayed = c.fxPlayed;
  b.baseFixedStep = 0.02f;
  const BulletTime::Step s = b.Advance(c.scale, c.delta, c.restarting);
  EXPECT_EQ(s.applies, c.step.applies);
  EXPECT_NEAR(s.timeScale, c.step.timeScale, 1e-5f);
  // A step that does not apply carries no meaningful fixedStep, so the zeros in those rows are not
  // compared. Its timeScale still is, and must equal the scale passed in.
  if (s.applies) {
    EXPECT_NEAR(s.fixedStep, c.step.fixedStep, 1e-6f);
  }
  EXPECT_EQ(s.enterFx, c.step.enterFx);
  EXPECT_EQ(s.exitFx, c.step.exitFx);
}

// The scale moves by 3 x delta: 1 - 3 x 0.02 = 0.94. From 0.37 it would reach 0.31 and is held at
// 0.35; from 0.96 going up it would reach 0.963 and is snapped to 1. The fixed step is 0.02 times
// the scale before the move, so "OnAgain" gives 0.02 x 0.94 = 0.0188, not 0.02 x 0.88.
INSTANTIATE_TEST_SUITE_P(
    Cases, Step,
    ::testing::ValuesIn(std::vector<StepCase>{
        {"FirstFrameOn", true, false, 1, 0.02f, false, {true, 0.94f, 0.02f, true, false}},
        {"OnAgain", true, true, 0.94f, 0.02f, false, {true, 0.88f, 0.0188f, false, false}},
        {"ReachesItsSpeed", true, true, 0.37f, 0.02f, false, {true, 0.35f, 0.0074f, false, false}},
        {"FirstFrameOff", false, true, 0.35f, 0.01f, false, {true, 0.38f, 0.007f, false, true}},
        {"SnapsNearFullSpeed", false, false, 0.96f, 0.001f, false, {true, 1, 0.0192f, false, false}},
        {"PausedChangesNothing", true, false, 0, 0, false, {false, 0, 0, false, false}},
        {"RestartingChangesNothing", true, false, 1, 0.02f, true, {false, 1, 0, false, false}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct Pace {
  const char* name;
  float frame;  // real seconds; the scaled delta shrinks with the scale
  // The scaled delta shrinks with the scale, so each frame keeps (1 - 3 x frame) of it:
  // 0.95^21 and 0.889^9 are the first powers below 0.35.
  int framesDown;
};

struct Glide : ::testing::TestWithParam<Pace> {};

TEST_P(Glide, SlowsDownAndComesBackToFullSpeed) {
  const Pace& c = GetParam();
  BulletTime b;
  EXPECT_FLOAT_EQ(b.Toggle(), 2) << "the walker is hurried";
  float scale = 1;
  int frames = 0;
  // The delta passed in is scaled, as a game frame's would be, so the steps shrink as time slows.
  // The limit of 1000 turns a glide that never arrives into a failed check instead of a hang.
  for (; scale > b.speed && frames < 1000; ++frames) scale = b.Advance(scale, c.frame * scale, false).timeScale;
  EXPECT_FLOAT_EQ(scale, 0.35f);
  EXPECT_EQ(frames, c.framesDown);
  EXPECT_FLOAT_EQ(b.Toggle(), 1);
  // On the way up each 1/60 s frame adds a twentieth of the present scale.
  for (frames = 0; scale < 1 && frames < 1000; ++frames) scale = b.Advance(scale, c.frame * scale, false).timeScale;
  EXPECT_FLOAT_EQ(scale, 1) << "snapped to full speed, never left just below it";
  EXPECT_LT(frames, 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, Glide,
                         ::testing::ValuesIn(std::vector<Pace>{
                             {"SixtyFps", 1 / 60.0f, 21},
                             {"FramesOf37ms", 0.037f, 9},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Times are in seconds on a clock the caller supplies. TimedRunning is more than a question: the
// call that finds the time is up also clears active, so a spell ends when somebody asks.
TEST(BulletTime, ATimedSpellSwitchesItselfOffAndWaitsForNoOther) {
  BulletTime b;
  ASSERT_TRUE(b.StartTimed(10, 2));
  EXPECT_TRUE(b.active);
  // The refused request must not lengthen the running spell either: 10.5 + 5 would still be
  // running at 12, where the next checks find it over.
  EXPECT_FALSE(b.StartTimed(10.5, 5)) << "one spell at a time";
  EXPECT_TRUE(b.TimedRunning(11.9));
  EXPECT_FALSE(b.TimedRunning(12));
  EXPECT_FALSE(b.active);
  b.Toggle();
  EXPECT_FALSE(b.StartTimed(13, 2)) << "on by a press: no spell";
  b.Toggle();
  ASSERT_TRUE(b.StartTimed(14, 2));
  // Forgets the end time without touching active, so from here bullet time lasts until something
  // else ends it.
  b.DropTimed();
  EXPECT_TRUE(b.active) << "a dropped spell leaves bullet time as it is";
  b.active = false;
  // The dropped spell would have run to 16. Being accepted at 14.5 shows that nothing of it is
  // left to block a new one.
  EXPECT_TRUE(b.StartTimed(14.5, 2));
}

}  // namespace
