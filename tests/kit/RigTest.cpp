/*
 * Checks the player rig by running it on a simulated clock: a test writes intents into the input
 * record or sets component fields, advances the application by seconds or frames, and reads back
 * positions, component state, colours or log lines. Many checks are tables, where a row holds the
 * inputs and the expected result and one test body runs them all. Tests on RigFixture begin with a
 * rig that has already run for a quarter of a second; those about scene-authored fields or missing
 * parts start from a bare application and build their own objects. Inputs stay as set until the
 * test changes them, and tests that alter the time scale put it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/fps/CameraController.h"
#include "kit/fps/Ironsights.h"
#include "kit/fps/LookSmoother.h"
#include "kit/fps/PainFade.h"
#include "kit/fps/ScreenFade.h"
#include "kit/fps/Walker.h"
#include "kit/fps/WeaponPivot.h"
#include "tests/kit/RigFixture.h"

using namespace rig_test;
using eng::Vector3;

// Keeps every blow it takes, for the falls.
class RigFallReceiver : public DamageReceiver {
  ENG_COMPONENT(RigFallReceiver)

 public:
  struct Blow {
    float damage;
    eng::Transform* attacker;
    bool melee;
  };
  std::vector<Blow> blows;
  void ApplyDamage(float damage, eng::Transform* attacker, bool melee) override {
    blows.push_back({damage, attacker, melee});
  }
  // Stays at 100 whatever has been recorded, so blows do not wear this receiver down.
  float hitPointsLeft() const override { return 100; }
};

ENG_DEFINE_COMPONENT(RigFallReceiver, eng::Component) {}

namespace {

// Works for any case struct with a name field. GoogleTest needs these names to be unique within a
// suite and made of letters, digits and underscores.
template <class P>
std::string CaseName(const ::testing::TestParamInfo<P>& info) {
  return info.param.name;
}

// Drops the height, so that settling up or down does not count as distance walked.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// ---- Walking ----------------------------------------------------------------------------

enum class Pace { Walk, Sprint, Crouch, Prone };

// The defaults describe a plain forward-facing walk, so a row states its stick input and whatever
// differs from that.
struct WalkCase {
  const char* name;
  float moveX, moveY;
  bool sprint = false, crouch = false, prone = false, canRun = true;
  float mult = 1;
  float yaw = 0;  // the body's, degrees
  Pace pace = Pace::Walk;
  // Must have length 1, because the test compares it by dot product with a normalized vector.
  Vector3 direction{0, 0, 1};  // world, unit
};

class WalkTest : public RigFixture, public ::testing::WithParamInterface<WalkCase> {};

// Motion is measured from a point taken after the posture has settled, so the distance covers
// exactly two seconds at the final pace.
TEST_P(WalkTest, CoversTheDistanceItsPaceGivesInTheTimeAlongTheBody) {
  const WalkCase& c = GetParam();
  Walker& w = *rig.walker;
  w.canRun = c.canRun;
  w.moveSpeedMult = c.mult;
  // The stick is relative to the body: at a yaw of 90, forward becomes +x and a strafe to the
  // right becomes -z.
  rig.look->SetLook(c.yaw, 0);
  TestInput& in = *rig.input;
  in.moveX = c.moveX;
  in.moveY = c.moveY;
  in.sprintHold = c.sprint;
  in.crouchHold = c.crouch;
  in.proneHold = c.prone;
  app.Advance(0.25);  // settle into the posture
  const Vector3 start = rig.player->transform().position();
  app.Advance(2.0);
  const Vector3 moved = Flat(rig.player->transform().position() - start);

  // Indexed by Pace, so the entries must keep the order of that enum; the height table below
  // relies on the same order.
  const float pace[] = {w.walkSpeed, w.sprintSpeed, w.crouchSpeed, w.proneSpeed};
  // Speed times multiplier times two seconds: the BulletTimeMultiplier row expects four times
  // walkSpeed in metres.
  const float expected = pace[static_cast<int>(c.pace)] * c.mult * 2.0f;
  EXPECT_NEAR(glm::length(moved), expected, expected * 0.03f);
  // A dot product above 0.999 allows the path to stray by about 2.5 degrees.
  EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.999f);
  EXPECT_TRUE(w.moving);
  EXPECT_TRUE(w.grounded);
  EXPECT_EQ(w.sprintActive, c.pace == Pace::Sprint);
  EXPECT_EQ(w.crouched, c.pace == Pace::Crouch);
  EXPECT_EQ(w.prone, c.pace == Pace::Prone);
  EXPECT_EQ(w.proneMove, c.pace == Pace::Prone);
  const float height[] = {w.standHeight, w.standHeight, w.crouchHeight, w.proneHeight};
  EXPECT_FLOAT_EQ(w.currentHeight(), height[static_cast<int>(c.pace)]);
  // The mover collides with its own height, so it has to follow the walker's posture.
  EXPECT_FLOAT_EQ(rig.mover->height, w.currentHeight());
  // The eye follows the posture down and the height modifier says by how much.
  EXPECT_NEAR(w.eyeHeight(), w.currentHeight() - w.eyeBelowTop, 1e-4f);
  // Zero when standing and negative in the lower postures.
  EXPECT_NEAR(w.playerHeightMod, w.currentHeight() - w.standHeight, 1e-4f);
  // The reported input is clamped on its own axis: DiagonalNoFaster asks for 2 and reads back 1.
  EXPECT_FLOAT_EQ(w.inputX, std::clamp(c.moveX, -1.0f, 1.0f));
}

// About 0.707 on both axes gives a unit vector, since the squares are 0.5 and 0.5.
const float kDiag = std::sqrt(0.5f);

// Sprint pace is expected only for forward input with canRun set and no crouch; the other rows
// that hold sprint fall back to walking or crouching. Designated initializers must follow the
// field order of WalkCase.
INSTANTIATE_TEST_SUITE_P(
    Paces, WalkTest,
    ::testing::ValuesIn(std::vector<WalkCase>{
        {.name = "Walk", .moveX = 0, .moveY = 1},
        {.name = "Backwards", .moveX = 0, .moveY = -1, .direction = {0, 0, -1}},
        {.name = "Strafe", .moveX = 1, .moveY = 0, .direction = {1, 0, 0}},
        // Keys and stick together ask for more than full speed; a diagonal is no faster.
        {.name = "DiagonalNoFaster", .moveX = 2, .moveY = 2, .direction = {kDiag, 0, kDiag}},
        {.name = "Sprint", .moveX = 0, .moveY = 1, .sprint = true, .pace = Pace::Sprint},
        {.name = "SprintSidewaysWalks", .moveX = 1, .moveY = 0, .sprint = true, .direction = {1, 0, 0}},
        {.name = "SprintBackwardsWalks", .moveX = 0, .moveY = -1, .sprint = true, .direction = {0, 0, -1}},
        {.name = "SprintWithoutRunWalks", .moveX = 0, .moveY = 1, .sprint = true, .canRun = false},
        {.name = "Crouch", .moveX = 0, .moveY = 1, .crouch = true, .pace = Pace::Crouch},
        {.name = "CrouchStopsTheSprint",
         .moveX = 0,
         .moveY = 1,
         .sprint = true,
         .crouch = true,
         .pace = Pace::Crouch},
        {.name = "Prone", .moveX = 0, .moveY = 1, .prone = true, .pace = Pace::Prone},
        {.name = "BulletTimeMultiplier", .moveX = 0, .moveY = 1, .mult = 2},
        {.name = "AlongTheBodysYaw", .moveX = 0, .moveY = 1, .yaw = 90, .direction = {1, 0, 0}},
        {.name = "StrafeAfterATurn", .moveX = 1, .moveY = 0, .yaw = 90, .direction = {0, 0, -1}},
    }),
    CaseName<WalkCase>);

class WalkerTest : public RigFixture {};

TEST_F(WalkerTest, StandingStillIsNotMoving) {
  app.Advance(0.5);
  EXPECT_FALSE(rig.walker->moving);
  EXPECT_TRUE(rig.walker->grounded);
  EXPECT_NEAR(rig.player->transform().position().y, 0, 0.02f);
  EXPECT_NEAR(rig.walker->playerHeightMod, 0, 1e-5f);
}

struct JumpCase {
  const char* name;
  float moveY;
};

class JumpTest : public RigFixture, public ::testing::WithParamInterface<JumpCase> {};

// The same arc is checked from a standstill and from a walk: peak height, time in the air,
// distance covered and a landing without damage.
TEST_P(JumpTest, ClearsTheGroundAndLandsWithoutHarm) {
  auto* receiver = rig.player->AddComponent<RigFallReceiver>();
  rig.input->moveY = GetParam().moveY;
  rig.input->jumpPress = true;
  app.Frames(1);
  // The press lasts one frame. Left set, it would still be asking for a jump on landing, which
  // falls within the frames watched below.
  rig.input->jumpPress = false;
  // Taken after the press frame, so the loop below covers exactly one second and the distance in
  // metres equals the speed.
  const float z0 = rig.player->transform().position().z;
  float top = 0;
  int airborne = 0;
  // One second holds the whole jump of about 0.6 s and leaves time to be standing again at the
  // end.
  for (int i = 0; i < 60; ++i) {
    app.Frames(1);
    top = std::max(top, rig.player->transform().position().y);
    if (!rig.walker->grounded) {
      // Counts frames, so 36 of them stand for the 0.6 s expected below.
      ++airborne;
      EXPECT_FALSE(rig.walker->moving);  // in the air is not walking, whatever the feet do
    }
  }
  // v² / 2g with the mover's gravity: 6² / 40 = 0.9 m, in the air 2v / g = 0.6 s.
  const Walker& w = *rig.walker;
  const float expected = w.jumpSpeed * w.jumpSpeed / (2 * rig.mover->gravity);
  EXPECT_NEAR(top, expected, 0.1f);
  EXPECT_NEAR(airborne / 60.0f, 2 * w.jumpSpeed / rig.mover->gravity,
              0.07f);  // give or take a frame each end
  EXPECT_TRUE(w.grounded);
  EXPECT_NEAR(rig.player->transform().position().y, 0, 0.02f);
  // The walk carries on through the air at the walking pace.
  EXPECT_NEAR(rig.player->transform().position().z - z0, GetParam().moveY * w.walkSpeed, 0.1f);
  // The drop from the peak is about 0.9 m, well inside the six metres that do no harm.
  EXPECT_TRUE(receiver->blows.empty());
}

INSTANTIATE_TEST_SUITE_P(Jumps, JumpTest,
                         ::testing::ValuesIn(std::vector<JumpCase>{{"Standing", 0}, {"Walking", 1}}),
                         CaseName<JumpCase>);

TEST_F(WalkerTest, CannotJumpWhileCrouched) {
  rig.input->crouchHold = true;
  app.Advance(0.2);
  rig.input->jumpPress = true;
  // With a jump speed of 6 and gravity of 20, a jump would be at its 0.9 m peak after 0.3 s, so
  // the height check comes when a wrong jump would show best.
  app.Advance(0.3);
  EXPECT_NEAR(rig.player->transform().position().y, 0, 0.02f);
}

struct CeilingCase {
  const char* name;
  bool fromProne;
};

class CeilingTest : public RigFixture, public ::testing::WithParamInterface<CeilingCase> {};

// Goes under a low slab crouched or prone, lets go of the posture buttons, and checks that the
// walker rises as far as a crouch and stands up later, once it is clear.
TEST_P(CeilingTest, GetsUpOnlyAsFarAsTheRoomAboveAllows) {
  // A slab from 1.4 m to 2.4 m high, from z = 2 to z = 6: room to crouch, not to stand.
  Block("Slab", {0, 1.9f, 4}, {6, 1, 4});
  Walker& w = *rig.walker;
  rig.input->crouchHold = !GetParam().fromProne;
  rig.input->proneHold = GetParam().fromProne;
  rig.input->moveY = 1;
  // The prone case gets more time to cover the same stretch. The assertion below proves that the
  // player is at least half a metre past the slab's near edge at z = 2.
  app.Advance(GetParam().fromProne ? 3.5 : 1.6);  // some way under it
  ASSERT_GT(rig.player->transform().position().z, 2.5f);
  rig.input->moveY = 0;
  // With neither button held the walker wants to stand, so what keeps it down from here is the
  // slab.
  rig.input->crouchHold = rig.input->proneHold = false;
  app.Advance(0.5);
  EXPECT_TRUE(w.crouched);
  EXPECT_FALSE(w.prone);
  EXPECT_FLOAT_EQ(w.currentHeight(), w.crouchHeight);
  // Out from under it, it stands.
  rig.input->moveY = 1;
  app.Advance(2.5);
  // Half a metre past the far edge at z = 6, so the slab no longer covers the player.
  ASSERT_GT(rig.player->transform().position().z, 6.5f);
  app.Advance(0.5);
  EXPECT_FALSE(w.crouched);
  EXPECT_FLOAT_EQ(w.currentHeight(), w.standHeight);
}

INSTANTIATE_TEST_SUITE_P(Postures, CeilingTest,
                         ::testing::ValuesIn(std::vector<CeilingCase>{{"FromACrouch", false},
                                                                      {"FromProne", true}}),
                         CaseName<CeilingCase>);

// Once cancelled, a sprint must not resume while the button remains held; a release followed by a
// new press brings it back.
TEST_F(WalkerTest, CancelledSprintStaysOffUntilTheButtonIsLetGo) {
  Walker& w = *rig.walker;
  rig.input->moveY = 1;
  rig.input->sprintHold = true;
  app.Advance(0.5);
  ASSERT_TRUE(w.sprintActive);
  w.cancelSprint = true;
  app.Frames(1);
  EXPECT_FALSE(w.sprintActive);
  EXPECT_NEAR(w.sprintStopTime, eng::Time::time(), 0.02);
  // Kept to show that the stop time is written once, and not refreshed while the held button is
  // being ignored.
  const float stopped = w.sprintStopTime;
  app.Advance(0.5);
  EXPECT_FALSE(w.sprintActive);
  EXPECT_FLOAT_EQ(w.sprintStopTime, stopped);
  rig.input->sprintHold = false;
  // The walker needs a frame with the button up. Clearing and setting the flag between two frames
  // would look like one unbroken hold.
  app.Frames(1);
  rig.input->sprintHold = true;
  app.Frames(1);
  EXPECT_TRUE(w.sprintActive);
}

TEST_F(WalkerTest, LettingGoOfSprintRecordsWhenItStopped) {
  Walker& w = *rig.walker;
  rig.input->moveY = 1;
  rig.input->sprintHold = true;
  app.Advance(0.5);
  rig.input->sprintHold = false;
  app.Frames(1);
  EXPECT_FALSE(w.sprintActive);
  EXPECT_NEAR(w.sprintStopTime, eng::Time::time(), 0.02);
}

// The input record is not cleared here, so moveY and sprintHold are left to ZeroInput, and its
// effect has to last through the half second that follows.
TEST_F(WalkerTest, ZeroInputStopsTheWalkAndTheSprint) {
  Walker& w = *rig.walker;
  rig.input->moveY = 1;
  rig.input->sprintHold = true;
  app.Advance(0.5);
  w.ZeroInput();
  // Read before another frame runs, so the call itself must have cleared the state.
  EXPECT_FALSE(w.sprintActive);
  EXPECT_FLOAT_EQ(w.inputY, 0);
  const Vector3 at = rig.player->transform().position();
  app.Advance(0.5);
  EXPECT_NEAR(glm::length(rig.player->transform().position() - at), 0, 1e-3f);
  EXPECT_FALSE(w.moving);
}

struct FallCase {
  const char* name;
  float height;  // of the foot above the ground at the start
  // A fall of 10 m gives (10 - 6) × 10 = 40; a zero in the table means that no blow may arrive at
  // all.
  float damage;  // (fall − 6) × 10 past six metres
};

class FallTest : public RigFixture, public ::testing::WithParamInterface<FallCase> {
 protected:
  // The height is needed before the rig is built. GetParam is static and GoogleTest sets the
  // parameter before constructing the test, so it can be read while the base class is still being
  // initialized.
  FallTest() : RigFixture(RigOptions{.spawn = {0, GetParam().height, 0}}) {}
};

TEST_P(FallTest, LandingHurtsOnlyPastTheSafeHeight) {
  // The fixture has already run 0.25 s. At a gravity of 20 that is a fall of about 0.6 m, so even
  // the one-metre case is still in the air when the receiver joins.
  auto* receiver = rig.player->AddComponent<RigFallReceiver>();
  // The longest fall, 10 m, takes about one second; the rest shows that landing is not counted
  // again.
  app.Advance(3.0);
  ASSERT_TRUE(rig.walker->grounded);
  EXPECT_NEAR(rig.walker->lastFall(), GetParam().height, 0.05f);
  // Returns early because the checks further down read the first blow, which must not exist here.
  if (GetParam().damage == 0) {
    EXPECT_TRUE(receiver->blows.empty());
    return;
  }
  ASSERT_EQ(receiver->blows.size(), 1u);  // once, on landing
  EXPECT_NEAR(receiver->blows[0].damage, GetParam().damage, 0.5f);
  // A fall has nobody behind it, so the attacker is null and the blow is not melee.
  EXPECT_EQ(receiver->blows[0].attacker, nullptr);
  EXPECT_FALSE(receiver->blows[0].melee);
  EXPECT_TRUE(app.Logged({"Player fell", "damage"}));
}

INSTANTIATE_TEST_SUITE_P(Drops, FallTest,
                         ::testing::ValuesIn(std::vector<FallCase>{
                             {"OneMetreStep", 1, 0}, {"JustUnderTheLimit", 5.5f, 0}, {"TenMetres", 10, 40}}),
                         CaseName<FallCase>);

// The fall has to be measured from where the feet left the tower, here its top at 10 m, which
// gives the same 40 as a straight drop of that height.
TEST_F(WalkerTest, WalkingOffALedgeHurtsByTheDropFromTheLedge) {
  // A 10 m tower the player walks off.
  Block("Tower", {0, 5, 0}, {4, 10, 4});
  // The tower was just created around the player's place at the origin, so the player is lifted
  // onto its top before another frame runs.
  rig.player->transform().SetPosition({0, 10.05f, 0});
  auto* receiver = rig.player->AddComponent<RigFallReceiver>();
  // Lets the player drop the last 5 cm and stand on the tower before walking off its edge at z =
  // 2.
  app.Advance(0.3);
  rig.input->moveY = 1;
  app.Advance(3.0);
  // A single blow also shows that being moved up to the tower and settling on it did no harm.
  ASSERT_EQ(receiver->blows.size(), 1u);
  EXPECT_NEAR(receiver->blows[0].damage, 40, 1);
}

// ---- Looking ----------------------------------------------------------------------------

struct LookCase {
  const char* name;
  float lookX, lookY, sensitivity;
  int frames;
  float yaw, pitch;  // degrees after the frames; positive pitch is up
};

class LookTest : public RigFixture, public ::testing::WithParamInterface<LookCase> {};

// One unit of look input at sensitivity 1 turns 3 degrees a frame. SensitivityScales therefore
// gives 1 × 2 × 3 × 5 = 30 of yaw and half that, 15, of pitch.
TEST_P(LookTest, TurnsTheBodyAndTiltsTheCamera) {
  const LookCase& c = GetParam();
  LookSmoother& look = *rig.look;
  // Without smoothing the whole turn lands in its own frame, so the angles can be compared
  // exactly.
  look.smoothing = 0;
  look.sensitivity = c.sensitivity;
  rig.input->lookX = c.lookX;
  rig.input->lookY = c.lookY;
  app.Frames(c.frames);
  EXPECT_NEAR(look.yaw, c.yaw, 1e-3f);
  EXPECT_NEAR(look.pitch, c.pitch, 1e-3f);
  // The body turns by the yaw alone; the camera looks where both say.
  const Vector3 bodyForward = rig.player->transform().forward();
  // Yaw 0 looks along +z and grows towards +x, so x takes the sine and z the cosine: a yaw of 30
  // faces (0.5, 0, 0.866).
  const float yawRad = c.yaw * eng::math::kPi / 180, pitchRad = c.pitch * eng::math::kPi / 180;
  // The expected vector has no height, so a body that tilted with the pitch would fail.
  EXPECT_TRUE(eng::math::Near(bodyForward, {std::sin(yawRad), 0, std::cos(yawRad)}, 1e-3f));
  const Vector3 view = rig.camera->transform().forward();
  EXPECT_TRUE(eng::math::Near(
      view,
      {std::sin(yawRad) * std::cos(pitchRad), std::sin(pitchRad), std::cos(yawRad) * std::cos(pitchRad)},
      1e-3f))
      << view.x << " " << view.y << " " << view.z;
}

// Asking for 5 × 3 × 20 = 300 degrees of pitch stops at 80, while 210 degrees of yaw are kept as
// 210 - 360 = -150.
INSTANTIATE_TEST_SUITE_P(Looks, LookTest,
                         ::testing::ValuesIn(std::vector<LookCase>{
                             {"Right", 1, 0, 1, 10, 30, 0},
                             {"Left", -1, 0, 1, 10, -30, 0},
                             {"Up", 0, 1, 1, 10, 0, 30},
                             {"Down", 0, -1, 1, 10, 0, -30},
                             {"SensitivityScales", 1, 0.5f, 2, 5, 30, 15},
                             {"PitchStopsAtTheTop", 0, 5, 1, 20, 0, 80},
                             {"PitchStopsAtTheBottom", 0, -5, 1, 20, 0, -80},
                             {"YawWrapsRound", 10, 0, 1, 7, -150, 0},  // 210 degrees
                         }),
                         CaseName<LookCase>);

class TurnedSpawnTest : public RigFixture {
 protected:
  TurnedSpawnTest() : RigFixture(RigOptions{.spawnYaw = -90}) {}
};

// No look input is given, so the yaw of -90 can come only from the rotation the player was spawned
// with; the look must adopt it instead of resetting the body to zero.
TEST_F(TurnedSpawnTest, TheViewStartsWhereTheSceneTurnedThePlayer) {
  EXPECT_NEAR(rig.look->yaw, -90, 1e-3f);
  EXPECT_TRUE(eng::math::Near(rig.camera->transform().forward(), {-1, 0, 0}, 1e-4f));
  rig.input->moveY = 1;
  app.Advance(1.0);
  EXPECT_LT(rig.player->transform().position().x, -4);
  // Walking straight along -x leaves z alone, so the body and the walk agree on the heading.
  EXPECT_NEAR(rig.player->transform().position().z, 0, 1e-3f);
}

// Input of 10 for a single frame sets a target of 30 degrees. The yaw must approach it without
// turning back or passing it, and arrive within a second.
TEST_F(RigFixture, SmoothedLookReachesItsTargetWithoutOvershoot) {
  LookSmoother& look = *rig.look;
  look.smoothing = 0.05f;
  rig.input->lookX = 10;
  app.Frames(1);
  rig.input->lookX = 0;
  EXPECT_GT(look.yaw, 0);
  EXPECT_LT(look.yaw, 30);
  float last = look.yaw;
  for (int i = 0; i < 60; ++i) {
    app.Frames(1);
    EXPECT_GE(look.yaw, last);
    EXPECT_LE(look.yaw, 30 + 1e-3f);
    last = look.yaw;
  }
  EXPECT_NEAR(look.yaw, 30, 0.01f);
}

// The input stays on for ten frames, which would turn the view 30 degrees at normal speed; with
// the clock stopped it must add nothing.
TEST_F(RigFixture, LookHoldsStillWhileTheGameIsPaused) {
  rig.look->smoothing = 0;
  rig.input->lookX = 1;
  eng::Time::SetTimeScale(0);
  app.Frames(10);
  // The time scale is shared by the whole application and not part of the rig, so it is restored
  // before the check.
  eng::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(rig.look->yaw, 0);
}

// ---- The camera -------------------------------------------------------------------------

TEST_F(RigFixture, FirstPersonCameraSitsAtTheEyeAndFollowsTheWalk) {
  rig.input->moveY = 1;
  app.Advance(1.0);
  const Vector3 foot = rig.player->transform().position();
  const Vector3 eye = foot + Vector3{0, rig.walker->eyeHeight(), 0};
  // Checked while still walking: a camera lagging one frame behind would be off by a sixtieth of
  // walkSpeed, far beyond this tolerance.
  EXPECT_TRUE(eng::math::Near(rig.camera->transform().position(), eye, 1e-4f));
  rig.input->moveY = 0;
  rig.input->crouchHold = true;
  app.Advance(1.0);
  EXPECT_NEAR(rig.camera->transform().position().y,
              rig.player->transform().position().y + rig.walker->crouchHeight - rig.walker->eyeBelowTop,
              1e-4f);
}

struct ViewCase {
  const char* name;
  bool thirdPerson, zoomed;
  float distance;  // behind the eye, when settled
};

class ViewTest : public RigFixture, public ::testing::WithParamInterface<ViewCase> {};

// Zoom changes the distance in third person alone: 3 + (-1) = 2 there, while first person stays at
// 0 and changes just its field of view.
TEST_P(ViewTest, SettlesAtItsDistanceAndFieldOfView) {
  const ViewCase& c = GetParam();
  CameraController& cc = *rig.cameraController;
  cc.thirdPersonDistance = 3;
  cc.zoomDistance = -1;
  cc.thirdPersonActive = c.thirdPerson;
  cc.zoomed = c.zoomed;
  rig.look->SetLook(90, 0);
  // Distance and field of view ease towards their targets, so the comparison waits for them to
  // settle.
  app.Advance(2.0);
  EXPECT_NEAR(cc.currentDistance, c.distance, 1e-3f);
  EXPECT_NEAR(rig.cameraComponent->fieldOfView, c.zoomed ? cc.zoomFov : cc.normalFov, 1e-3f);
  // Behind the eye is against the way the player faces (here +x), and a little above.
  const Vector3 eye = rig.player->transform().position() + Vector3{0, rig.walker->eyeHeight(), 0};
  const Vector3 offset = rig.camera->transform().position() - eye;
  EXPECT_NEAR(offset.x, -c.distance, 1e-3f);
  // The extra height belongs to third person; in first person the camera stays level with the eye.
  EXPECT_NEAR(offset.y, c.thirdPerson ? cc.thirdPersonHeight : 0, 1e-3f);
  EXPECT_NEAR(offset.z, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewTest,
                         ::testing::ValuesIn(std::vector<ViewCase>{{"FirstPerson", false, false, 0},
                                                                   {"FirstPersonZoomed", false, true, 0},
                                                                   {"ThirdPerson", true, false, 3},
                                                                   {"ThirdPersonZoomed", true, true, 2}}),
                         CaseName<ViewCase>);

// After one frame the value must lie strictly between the two settings, which rules out both a
// jump and a view that does not react.
TEST_F(RigFixture, FieldOfViewEasesIntoTheZoomRatherThanJumping) {
  rig.cameraController->zoomed = true;
  app.Frames(1);
  const float fov = rig.cameraComponent->fieldOfView;
  EXPECT_LT(fov, rig.cameraController->normalFov);
  EXPECT_GT(fov, rig.cameraController->zoomFov);
}

// ---- The weapon in hand -----------------------------------------------------------------

struct SightCase {
  const char* name;
  bool zoomed, reloading;
  // Reloading outranks zooming: with both set the weapon is expected at the hip.
  bool atSight;
};

class SightTest : public RigFixture, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, TheWeaponSitsAtTheHipOrTheSight) {
  eng::GameObject* gun = eng::GameObject::Create("Rifle");
  // The rig comes without a weapon, so this one is hung under weaponObj, where Ironsights moves it
  // between its hip and sight offsets.
  gun->transform().SetParent(&rig.weaponObj->transform(), false);
  Ironsights& s = *rig.ironsights;
  s.zoomed = GetParam().zoomed;
  s.reloading = GetParam().reloading;
  app.Frames(1);
  if (GetParam().atSight) {
    // Part way up after a frame: it is raised, not teleported.
    EXPECT_GT(s.raiseAmount(), 0);
    EXPECT_LT(s.raiseAmount(), 1);
  }
  // The raise takes raiseTime in all, and the small margin covers rounding to whole frames.
  app.Advance(s.raiseTime + 0.05);
  EXPECT_FLOAT_EQ(s.raiseAmount(), GetParam().atSight ? 1 : 0);
  EXPECT_TRUE(
      eng::math::Near(gun->transform().localPosition(), GetParam().atSight ? s.sightOffset : s.hipOffset));
}

INSTANTIATE_TEST_SUITE_P(Sights, SightTest,
                         ::testing::ValuesIn(std::vector<SightCase>{{"Hip", false, false, false},
                                                                    {"Raised", true, false, true},
                                                                    {"ReloadingLowers", true, true, false}}),
                         CaseName<SightCase>);

// Sway around y is negative when the weapon lags behind a right turn and positive when it leads.
// The same turn is made in both modes, with a rest in between so that the second starts from near
// zero.
TEST_F(RigFixture, WeaponTrailsATurnAndSettlesWhenTheTurnStops) {
  WeaponPivot& p = *rig.pivot;
  rig.look->smoothing = 0;
  rig.input->lookX = 1;  // 3 degrees a frame, 180 a second
  app.Frames(20);
  const float trailing = p.sway().y;
  EXPECT_LT(trailing, -1);  // behind a turn to the right
  // The sway has a limit, so a long turn cannot push the weapon further than maxSway.
  EXPECT_GE(trailing, -p.maxSway);
  rig.input->lookX = 0;
  app.Advance(1.5);
  EXPECT_NEAR(p.sway().y, 0, 0.05f);
  // Leading mode swings the other way.
  p.swayLeadingMode = true;
  rig.input->lookX = 1;
  app.Frames(20);
  EXPECT_GT(p.sway().y, 1);
}

// ---- Fades ------------------------------------------------------------------------------

struct FadeCase {
  const char* name;
  bool pain;        // the pain flash, else the screen fade
  bool fadeTo;      // screen fade to the colour, else from it
  float timeScale;  // while it runs
  double after;     // seconds of real time
  float alpha;
};

class FadeTest : public RigFixture, public ::testing::WithParamInterface<FadeCase> {};

// The pain flash counts game time and the screen fade counts real time. At a time scale of 0.5,
// one real second is half of a one-second pain fade, so 0.8 falls to 0.4; a screen fade moves on
// even at scale 0.
TEST_P(FadeTest, AlphaFollowsTheClockItCounts) {
  const FadeCase& c = GetParam();
  eng::Image* image;
  float alpha;
  const eng::Color red{0.9f, 0.1f, 0.1f, 0.8f};
  if (c.pain) {
    // The rig keeps this object switched off, so it is activated before the flash starts.
    rig.painFadeObj->SetActive(true);
    rig.painFade->FadeIn(red, 1.0f);
    image = rig.painFadeObj->GetComponent<eng::Image>();
  } else if (c.fadeTo) {
    rig.screenFade->FadeTo(eng::Color::Black(), 1.0f);
    image = rig.levelLoadFadeObj->GetComponent<eng::Image>();
  } else {
    rig.screenFade->FadeFrom(eng::Color::Black(), 1.0f);
    image = rig.levelLoadFadeObj->GetComponent<eng::Image>();
  }
  // Set after the fade has begun, so the scale governs how it runs and not how it starts.
  eng::Time::SetTimeScale(c.timeScale);
  app.Advance(c.after);
  eng::Time::SetTimeScale(1);
  alpha = c.pain ? rig.painFade->alpha() : rig.screenFade->current().a;
  EXPECT_NEAR(alpha, c.alpha, 0.02f);
  EXPECT_NEAR(image->color().a, c.alpha, 0.02f);
  // The image is switched off once the alpha reaches zero, and stays on while something is still
  // showing.
  EXPECT_EQ(image->enabled(), c.alpha > 0);
  EXPECT_FALSE(image->raycastTarget());  // the buttons under it still take clicks
  if (c.pain) {
    // Fading changes the alpha and leaves the flash's red as given.
    EXPECT_FLOAT_EQ(image->color().r, red.r);
  }
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeTest,
                         ::testing::ValuesIn(std::vector<FadeCase>{
                             {"PainStartsAtItsColour", true, false, 1, 0.0, 0.8f},
                             {"PainHalfway", true, false, 1, 0.5, 0.4f},
                             {"PainGone", true, false, 1, 1.2, 0},
                             {"PainCountsScaledTime", true, false, 0.5f, 1.0, 0.4f},
                             {"PainHoldsWhilePaused", true, false, 0, 1.0, 0.8f},
                             {"FromBlackHalfway", false, false, 1, 0.5, 0.5f},
                             {"FromBlackWhileFrozen", false, false, 0, 0.5, 0.5f},
                             {"FromBlackDone", false, false, 1, 1.5, 0},
                             {"ToBlackHalfway", false, true, 1, 0.5, 0.5f},
                             {"ToBlackWhileFrozen", false, true, 0, 1.5, 1},
                             {"ToBlackStaysBlack", false, true, 1, 3.0, 1},
                         }),
                         CaseName<FadeCase>);

// A row is an image as a scene might hold it; a switched-off image counts as showing nothing, even
// if its colour is opaque black.
struct AuthoredCase {
  const char* name;
  eng::Color color;
  bool imageOn;
  float alpha;  // what the fade shows before anyone fades it
};

class AuthoredFadeTest : public ::testing::TestWithParam<AuthoredCase> {
 protected:
  testing_support::TestApp app;
};

TEST_P(AuthoredFadeTest, ShowsWhatTheSceneLaidOutUntilAFadeBegins) {
  eng::GameObject* o = eng::GameObject::Create("Level Load Fade");
  // Kept off until the image is set up, so that the fade wakes to the authored colour and enabled
  // state.
  o->SetActive(false);
  auto* image = o->AddComponent<eng::Image>();
  image->SetColor(GetParam().color);
  image->SetEnabled(GetParam().imageOn);
  auto* fade = o->AddComponent<ScreenFade>();
  o->SetActive(true);
  app.Advance(0.5);
  EXPECT_FLOAT_EQ(fade->current().a, GetParam().alpha);
  EXPECT_EQ(image->enabled(), GetParam().alpha > 0);
  // Whatever the layout showed, a requested fade takes over and must end fully clear.
  fade->FadeFrom(eng::Color::Black(), 1);
  app.Advance(1.5);
  EXPECT_FLOAT_EQ(fade->current().a, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AuthoredFadeTest,
                         ::testing::ValuesIn(std::vector<AuthoredCase>{
                             {"OpaqueBlack", eng::Color::Black(), true, 1},
                             {"Clear", eng::Color::Clear(), true, 0},
                             {"SwitchedOff", eng::Color::Black(), false, 0},
                         }),
                         CaseName<AuthoredCase>);

// A fade to black that started from clear would flash the scene for a moment, so it has to begin
// at the alpha already on screen.
TEST_F(RigFixture, FadeToBlackPartWayThroughAFadeInStartsFromWhatShows) {
  rig.screenFade->FadeFrom(eng::Color::Black(), 1.0f);
  app.Advance(0.75);
  const float showing = rig.screenFade->current().a;
  ASSERT_NEAR(showing, 0.25f, 0.02f);
  rig.screenFade->FadeTo(eng::Color::Black(), 1.0f);
  // No frame has run since FadeTo, so this reads the starting value itself.
  EXPECT_NEAR(rig.screenFade->current().a, showing, 1e-4f);
  app.Advance(0.5);
  // Halfway from 0.25 to 1 is 0.25 + 0.75 × 0.5 = 0.625.
  EXPECT_NEAR(rig.screenFade->current().a, showing + (1 - showing) * 0.5f, 0.02f);
}

// ---- A part missing what it needs ---------------------------------------------------------

struct MissingCase {
  const char* name;
  const char* says;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*build)(eng::GameObject&);
};

class MissingTest : public ::testing::TestWithParam<MissingCase> {
 protected:
  testing_support::TestApp app;
};

// Thirty frames would give thirty messages if a part complained on each of them; exactly one is
// allowed. Rows that supply input ask for motion, so that an object left at the origin means
// something.
TEST_P(MissingTest, SaysSoOnceAndStaysInert) {
  eng::GameObject* o = eng::GameObject::Create("Lonely");
  GetParam().build(*o);
  app.Frames(30);
  EXPECT_EQ(app.CountLogged(GetParam().says), 1);
  EXPECT_TRUE(eng::math::Near(o->transform().position(), {0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MissingTest,
    ::testing::ValuesIn(std::vector<MissingCase>{
        {"WalkerWithoutMover", "has no CharacterMover",
         [](eng::GameObject& o) { o.AddComponent<TestInput>()->moveY = 1, o.AddComponent<Walker>(); }},
        {"WalkerWithoutInput", "has no PlayerInput",
         [](eng::GameObject& o) {
           // There is a mover but no ground, so a walker that ran anyway would let the object fall
           // away from the origin.
           o.AddComponent<eng::CharacterMover>();
           o.AddComponent<Walker>();
         }},
        {"LookWithoutBody", "has no body",
         [](eng::GameObject& o) { o.AddComponent<TestInput>()->lookX = 1, o.AddComponent<LookSmoother>(); }},
        {"CameraWithoutPlayer", "has no playerObj",
         [](eng::GameObject& o) {
           // The camera is supplied so that the missing player is what gets reported.
           o.AddComponent<eng::Camera>();
           o.AddComponent<CameraController>();
         }},
        {"CameraWithoutCamera", "has no camera below it",
         [](eng::GameObject& o) { o.AddComponent<CameraController>()->playerObj = &o; }},
        {"PivotWithoutChild", "has no childTransform",
         [](eng::GameObject& o) { o.AddComponent<WeaponPivot>(); }},
        {"PainWithoutImage", "has no Image",
         [](eng::GameObject& o) { o.AddComponent<PainFade>()->FadeIn({}, 1); }},
        {"FadeWithoutImage", "has no Image",
         [](eng::GameObject& o) { o.AddComponent<ScreenFade>()->FadeTo(eng::Color::Black(), 1); }},
    }),
    CaseName<MissingCase>);

}  // namespace

namespace {

// ---- Parts going away mid-level ---------------------------------------------------------

struct GoneCase {
  const char* name;
  void (*remove)(Rig&);
};

class GoneTest : public RigFixture, public ::testing::WithParamInterface<GoneCase> {};

// Walking, turning and both fades are under way when the part is destroyed, so the remaining
// components have to cope with a reference that vanishes in mid-use.
TEST_P(GoneTest, TheRestOfTheRigCarriesOnWithoutIt) {
  rig.input->moveY = 1;
  rig.input->lookX = 1;
  rig.painFadeObj->SetActive(true);
  rig.painFade->FadeIn(eng::Color::Red(), 1);
  rig.screenFade->FadeFrom(eng::Color::Black(), 1);
  GetParam().remove(rig);
  app.Advance(0.5);
  // What remains still works: the fades count down.
  if (rig.painFade) {
    // A new flash starts at full strength at once, even where the image it would colour is gone.
    rig.painFade->FadeIn(eng::Color::Red(), 1);
    EXPECT_NEAR(rig.painFade->alpha(), 1, 1e-4f);
  }
  if (rig.screenFade) {
    // Half of a one-second fade has passed, and the count goes on with or without its image.
    EXPECT_NEAR(rig.screenFade->current().a, 0.5f, 0.02f);
  }
  // Nothing is compared after this; it gives the remaining parts more frames in which a dangling
  // reference could crash.
  app.Advance(0.5);
}

// Some rows destroy a single component and others a whole object, which takes the components on it
// and its children along.
INSTANTIATE_TEST_SUITE_P(
    Parts, GoneTest,
    ::testing::ValuesIn(std::vector<GoneCase>{
        {"TheInput", [](Rig& r) { eng::GameObject::Destroy(r.input.get()); }},
        {"TheMover", [](Rig& r) { eng::GameObject::Destroy(r.mover.get()); }},
        {"ThePlayer", [](Rig& r) { eng::GameObject::Destroy(r.player.get()); }},
        {"TheWeaponObject", [](Rig& r) { eng::GameObject::Destroy(r.weaponObj.get()); }},
        {"ThePainImage", [](Rig& r) { eng::GameObject::Destroy(r.painFadeObj->GetComponent<eng::Image>()); }},
        {"TheFadeImage",
         [](Rig& r) { eng::GameObject::Destroy(r.levelLoadFadeObj->GetComponent<eng::Image>()); }},
    }),
    CaseName<GoneCase>);

// ---- Numbers a scene got wrong ------------------------------------------------------------

class SceneNumbersTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
};

// The bad numbers are set while the object is off, so the walker meets them when it wakes, as it
// would in a loaded scene.
TEST_F(SceneNumbersTest, ANegativeSpeedIsRefusedRatherThanWalkedBackwards) {
  Block("Ground", {0, -0.5f, 0}, {100, 1, 100});
  eng::GameObject* o = eng::GameObject::Create("Walker");
  o->SetActive(false);
  o->transform().SetPosition({0, 0.05f, 0});
  o->AddComponent<eng::CharacterMover>();
  auto* in = o->AddComponent<TestInput>();
  auto* w = o->AddComponent<Walker>();
  w->walkSpeed = -3;
  w->crouchHeight = 5;  // taller than standing
  o->SetActive(true);
  in->moveY = 1;
  app.Advance(1.0);
  EXPECT_TRUE(app.Logged({"walkSpeed -3 refused"}));
  EXPECT_FLOAT_EQ(w->walkSpeed, 0);
  // Taken at face value, a speed of -3 with forward input would end about three metres behind the
  // start.
  EXPECT_GE(o->transform().position().z, -1e-3f);
  // The crouch height of 5 must have been cut down, or crouching would make the player taller.
  EXPECT_LE(w->crouchHeight, w->standHeight);
}

TEST_F(SceneNumbersTest, AFieldOfViewOfNothingIsRefused) {
  eng::GameObject* player = eng::GameObject::Create("Player");
  eng::GameObject* o = eng::GameObject::Create("FpsCamera");
  o->SetActive(false);
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  // The controller looks for its camera below its own object, so the camera has to be a child.
  cam->transform().SetParent(&o->transform(), false);
  auto* camera = cam->AddComponent<eng::Camera>();
  auto* cc = o->AddComponent<CameraController>();
  cc->playerObj = player;
  cc->zoomFov = 0;
  o->SetActive(true);
  // Without zooming the view would not head for zoomFov, and the rejected value would go
  // unnoticed.
  cc->zoomed = true;
  app.Advance(2.0);
  EXPECT_TRUE(app.Logged({"zoomFov 0 refused"}));
  // Two seconds are enough to settle, so the zoomed view rests at 60 degrees and has not shrunk
  // towards 0.
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
}

}  // namespace

namespace {

// Drawing, physics and the crosshair's ray skip what did not move; a view held still must
// not look moved every frame.
TEST_F(RigFixture, AnIdleViewLeavesTheCameraAndWeaponUnmoved) {
  // Lets motion left over from the start die away before the counts are taken.
  app.Advance(0.5);
  const uint64_t camera = rig.camera->transform().changeCount();
  const uint64_t weapon = rig.weaponObj->transform().changeCount();
  app.Advance(0.5);
  EXPECT_EQ(rig.camera->transform().changeCount(), camera);
  EXPECT_EQ(rig.weaponObj->transform().changeCount(), weapon);
  rig.input->lookX = 1;
  app.Frames(1);
  // A control for the checks above: real look input does raise the count, so equal counts earlier
  // mean stillness and not a dead counter.
  EXPECT_NE(rig.camera->transform().changeCount(), camera);
}

}  // namespace
