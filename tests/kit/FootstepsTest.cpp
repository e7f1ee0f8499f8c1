// Footsteps on the kits' player rig: one per stride on the ground, quicker at a run, none
// standing or in the air.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "kit/fps/Footsteps.h"
#include "kit/fps/Walker.h"
#include "tests/kit/RigFixture.h"

using namespace eng;
using namespace rig_test;

namespace {

// Drives the player rig through its input fields and compares the "footstep" sounds recorded by
// the audio backend with the ground the player covered. The parameterised test runs each pace on a
// fresh rig, measuring the distance itself so that the expected count follows from the stride and
// not from a fixed number. The second test keeps one rig and reads the running step counter at the
// end of successive stretches of time, so its order of walking, running and stopping matters.
struct StepCase {
  const char* name;
  float moveY;
  bool sprint;
  float spawnHeight;  // metres above the ground the foot starts
  bool stepsExpected;
};

class FootstepsTest : public RigFixture, public ::testing::WithParamInterface<StepCase> {
 protected:
  // The spawn height has to be known here, because the base constructor builds the rig and lets it
  // settle for a quarter of a second before the test body runs. From 0.05 m the player has landed
  // by then; from 40 m it is still falling.
  FootstepsTest() : RigFixture(RigOptions{{0, GetParam().spawnHeight, 0}}) {}
};

TEST_P(FootstepsTest, OneStepPerStrideCoveredOnTheGround) {
  const StepCase& c = GetParam();
  Footsteps* steps = rig.player->AddComponent<Footsteps>();
  app.Frames(1);
  // Clearing comes after the component's first frame and before any input, so only sounds from the
  // measured stretch are counted.
  AudioSystem::recording()->Clear();
  rig.input->moveY = c.moveY;
  rig.input->sprintHold = c.sprint;
  const Vector3 start = rig.player->transform().position();
  app.Advance(1.5);
  const Vector3 end = rig.player->transform().position();
  // Height is left out, so the long fall adds nothing to the distance.
  const float covered = std::hypot(end.x - start.x, end.z - start.z);
  const int played = static_cast<int>(AudioSystem::recording()->CountOf(AudioEvent::Kind::Play, "footstep"));
  EXPECT_EQ(played, steps->stepsTaken());
  if (!c.stepsExpected) {
    EXPECT_EQ(played, 0) << "covered " << covered << " m";
    return;
  }
  // The first step half a stride out, then one a stride.
  const float stride = c.sprint ? steps->runStride : steps->walkStride;
  // The half moves the first step to half a stride. With a stride of 2 m and 5 m covered, steps
  // fall at 1, 3 and 5 m, and floor(2.5 + 0.5) gives 3.
  const int expected = static_cast<int>(std::floor(covered / stride + 0.5f));
  EXPECT_NEAR(played, expected, 1) << "covered " << covered << " m";
  // The tolerance of one above would let a single step pass when two are expected, so a moving
  // player must also be heard at least twice.
  EXPECT_GE(played, 2);
}

INSTANTIATE_TEST_SUITE_P(Paces, FootstepsTest,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"Walk", 1, false, 0.05f, true},
                             {"Sprint", 1, true, 0.05f, true},
                             {"Backwards", -1, false, 0.05f, true},
                             {"StandingStill", 0, false, 0.05f, false},
                             {"FallingWhilePushingForward", 1, false, 40.0f, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

class FootstepPace : public RigFixture {};

TEST_F(FootstepPace, RunningStepsComeFasterThanWalkingOnes) {
  Footsteps* steps = rig.player->AddComponent<Footsteps>();
  rig.input->moveY = 1;
  app.Advance(2.0);
  const int walking = steps->stepsTaken();
  rig.input->sprintHold = true;
  app.Advance(2.0);
  const int running = steps->stepsTaken() - walking;
  // Asks for at least two steps more than the walk, since a stride left half done at the switch
  // can shift one step between the equal stretches.
  EXPECT_GT(running, walking + 1);
  rig.input->moveY = 0;
  // Half a second to come to a halt before the count is taken as the baseline.
  app.Advance(0.5);
  const int stopped = steps->stepsTaken();
  app.Advance(1.0);
  EXPECT_EQ(steps->stepsTaken(), stopped) << "no steps standing still";
}

}  // namespace
