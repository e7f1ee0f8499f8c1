/*
 * Runs two animation players through simulated frames and checks where they end up: a state
 * machine driven by named parameters, and a simpler player of single clips. Each test makes its
 * TestApp before any game object, sets parameters or calls Play, then moves time on with Frames or
 * Advance and reads back the state name and normalised time. Parameters act only when a frame
 * runs, while Play changes the state at once. Small builder functions make the controllers, and
 * the expected numbers come from the state lengths, exit times and blend times written there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Op = AnimatorConditionOp;
using Param = AnimatorParameterType;

namespace {

// A rifle: idles (looping), fires on a trigger from anywhere, goes back to idle when the
// shot is over, reloads while a flag is up, and waves from idle only at 90% of a loop.
std::shared_ptr<AnimatorController> Rifle() {
  // Idle is added first and no default is named, so an animator given this controller begins in
  // Idle.
  auto c = std::make_shared<AnimatorController>("Rifle");
  c->AddParameter("Shoot", Param::Trigger);
  c->AddParameter("Reloading", Param::Bool);
  c->AddParameter("Wave", Param::Bool);
  c->AddState("Idle", 1.0f, true);
  c->AddState("Fire", 0.5f);
  c->AddState("Reload", 2.0f);
  c->AddState("Wave", 1.0f);
  auto* t = c->AddTransition("any", "Fire");
  c->AddCondition(*t, "Shoot", Op::If);
  // Without this a trigger set during a shot would restart Fire at once, because "any" covers Fire
  // itself.
  t->canTransitionToSelf = false;
  // There is no condition here, so the end of the state is the only way out of Fire: exit time 1.0
  // of a 0.5 s state is 0.5 s after it began.
  c->SetExitTime(*c->AddTransition("Fire", "Idle"), 1.0f);
  // This pair follows one flag in both directions and has no exit time, so the flag alone decides
  // how long Reload lasts.
  c->AddCondition(*c->AddTransition("Idle", "Reload"), "Reloading", Op::If);
  c->AddCondition(*c->AddTransition("Reload", "Idle"), "Reloading", Op::IfNot);
  t = c->AddTransition("Idle", "Wave");
  c->AddCondition(*t, "Wave", Op::If);
  // Condition and exit time must both hold. Wave being true is not enough until Idle reaches 90%
  // of a loop.
  c->SetExitTime(*t, 0.9f);
  return c;
}

// The pointer is borrowed from the game object and callers do not delete it. The starting state is
// current as soon as this returns, before a frame has run.
Animator* MakeAnimator(const char* name, std::shared_ptr<AnimatorController> c) {
  auto* a = GameObject::Create(name)->AddComponent<Animator>();
  a->SetController(std::move(c));
  return a;
}

// The stream is a temporary, so the file is closed and complete by the end of the statement and
// can be read straight afterwards.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

}  // namespace

TEST(AnimatorTest, TriggerFiresTheTransitionAndIsUsedUp) {
  TestApp t;
  Animator* a = MakeAnimator("Rifle", Rifle());
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->SetTrigger("Shoot");
  t.Frames(1);
  EXPECT_EQ(a->currentStateName(), "Fire");
  // GetBool reads a trigger too, so a test can see whether it is still waiting.
  EXPECT_FALSE(a->GetBool("Shoot")) << "the transition used the trigger up";
  // Five frames are about 0.08 s, well inside the 0.5 s shot, so Fire here is still the first shot
  // and not a return by way of Idle.
  t.Frames(5);
  EXPECT_EQ(a->currentStateName(), "Fire") << "no second shot without a second trigger";
}

TEST(AnimatorTest, UnusedTriggerWaitsForATransitionThatTestsIt) {
  // "any -> Fire" cannot go to itself, so a trigger set during a shot waits for the next
  // state and fires from there.
  TestApp t;
  Animator* a = MakeAnimator("Rifle", Rifle());
  // Play enters Fire directly and leaves the trigger alone, so the one set next is still unused
  // while the shot runs.
  a->Play("Fire");
  a->SetTrigger("Shoot");
  t.Frames(1);
  EXPECT_EQ(a->currentStateName(), "Fire");
  EXPECT_TRUE(a->GetBool("Shoot"));
  t.Advance(0.6);  // the shot ends (exit time 1) into Idle, from where the trigger fires
  EXPECT_EQ(a->currentStateName(), "Fire");
  // About 0.62 s have passed since Play. The first shot took 0.5 s of it, so the second is roughly
  // 0.1 s in, near 0.2 of its length. A first shot still holding would read above 1.
  EXPECT_LT(a->normalizedTime(), 0.5f) << "a second shot, not the first one still holding";
  EXPECT_FALSE(a->GetBool("Shoot"));
  a->SetTrigger("Shoot");
  // The reset has to come before Idle is entered, since the next frame in Idle would use a waiting
  // trigger.
  a->ResetTrigger("Shoot");
  a->Play("Idle");
  t.Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle") << "a reset trigger fires nothing";
}

TEST(AnimatorTest, ExitTimeEndsAOneShotState) {
  TestApp t;
  Animator* a = MakeAnimator("Rifle", Rifle());
  a->Play("Fire");
  // 0.45 s of a 0.5 s state is 0.9, short of the exit time. The next 0.1 s takes it to 1.1, past
  // it.
  t.Advance(0.45);
  EXPECT_EQ(a->currentStateName(), "Fire");
  t.Advance(0.1);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST(AnimatorTest, ExitTimeOnALoopComesRoundEveryLoop) {
  TestApp t;
  Animator* a = MakeAnimator("Rifle", Rifle());
  t.Advance(1.3);  // 30% into the second loop of Idle
  a->SetBool("Wave", true);
  t.Advance(0.5);  // 0.8: the wave waits for 0.9 of this loop, not for "past 0.9 once"
  EXPECT_EQ(a->currentStateName(), "Idle");
  // Idle's running total goes from 1.8 to 1.95 and crosses 1.9, which is 0.9 of the second loop.
  // The wave has then only just begun, far from the end of its 1 s.
  t.Advance(0.15);
  EXPECT_EQ(a->currentStateName(), "Wave");
}

TEST(AnimatorTest, BoolHoldsAStateWhileSet) {
  TestApp t;
  Animator* a = MakeAnimator("Rifle", Rifle());
  a->SetBool("Reloading", true);
  t.Frames(1);
  EXPECT_EQ(a->currentStateName(), "Reload");
  // Five seconds is two and a half times Reload's length. Reaching its end changes nothing,
  // because the way out tests the flag and not the time.
  t.Advance(5);
  EXPECT_EQ(a->currentStateName(), "Reload");
  a->SetBool("Reloading", false);
  t.Frames(1);
  EXPECT_EQ(a->currentStateName(), "Idle");
}

TEST(AnimatorTest, NormalisedTimeGrowsPastOne) {
  // The expected value is seconds divided by the state's length, not wrapped for loops and not
  // capped for one-shots: 2.5 s of Idle is 2.5, and 3 s of the 2 s Reload is 1.5.
  struct Case {
    const char* state;
    double seconds;
    float normalized;
  };
  // Reload (2 s, one-shot) has no way out while Reloading is set; Idle loops each second.
  const std::vector<Case> cases = {
      {"Idle", 0.5, 0.5f}, {"Idle", 2.5, 2.5f}, {"Reload", 1.0, 0.5f}, {"Reload", 3.0, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " after " + std::to_string(c.seconds));
    TestApp t;
    Animator* a = MakeAnimator("Rifle", Rifle());
    // The flag has to match the state under test. Left down, Reload would go back to Idle on the
    // first frame; left up, Idle would go to Reload.
    a->SetBool("Reloading", std::string(c.state) == "Reload");
    a->Play(c.state);
    t.Advance(c.seconds);
    EXPECT_EQ(a->currentStateName(), c.state);
    EXPECT_NEAR(a->normalizedTime(), c.normalized, 1e-3);
  }
}

namespace {
// An intro camera: waits (one-shot, 1 s) until told to go, blends into its 4 s shot over
// half a second, and blends out into its last pose over a quarter of a second. A cut to
// the end from anywhere may be asked for at any time.
std::shared_ptr<AnimatorController> IntroCamera() {
  // Wait comes first and so is the starting state. It has no exit time, so it holds its last pose
  // for as long as Go is not set.
  auto c = std::make_shared<AnimatorController>("Intro");
  c->AddParameter("Go", Param::Trigger);
  c->AddParameter("Cut", Param::Bool);
  c->AddState("Wait", 1.0f);
  c->AddState("Shot", 4.0f);
  c->AddState("End", 1.0f);
  auto* t = c->AddTransition("Wait", "Shot");
  c->AddCondition(*t, "Go", Op::If);
  // Durations are in seconds, while exit times are fractions of the state being left.
  c->SetDuration(*t, 0.5f);
  t = c->AddTransition("Shot", "End");
  // The blend out begins when the shot has played its full 4 s, so Shot stays current past 1.0
  // while its last pose blends away.
  c->SetExitTime(*t, 1.0f);
  c->SetDuration(*t, 0.25f);
  t = c->AddTransition("any", "End");
  c->AddCondition(*t, "Cut", Op::If);
  // Cut is a bool and stays up after use. Without this line End would be entered again while the
  // flag is set.
  t->canTransitionToSelf = false;
  return c;
}

// The state and its normalised time are those of the current state, which during a blend is the
// one being left.
struct BlendCase {
  double seconds;  // after the trigger
  const char* state;
  bool inTransition;
  float normalized;
};
class AnimatorBlend : public ::testing::TestWithParam<BlendCase> {};
}  // namespace

// The frame that fires the transition has already played one frame of the state it leaves;
// the state coming in starts at 0 then, so it is a frame behind the trigger.
TEST_P(AnimatorBlend, ABlendKeepsTheStateItLeavesCurrentForItsDuration) {
  const BlendCase& c = GetParam();
  TestApp t;
  Animator* a = MakeAnimator("Camera", IntroCamera());
  // Set before the first frame, so that frame fires the transition and the seconds in each case
  // count from here.
  a->SetTrigger("Go");
  t.Advance(c.seconds);
  EXPECT_EQ(a->currentStateName(), c.state);
  EXPECT_EQ(a->IsInTransition(), c.inTransition);
  // The tolerance of 0.02 is a little more than one 1/60 s frame in a state 1 s long, so a blend
  // that lands a frame early or late still passes.
  EXPECT_NEAR(a->normalizedTime(), c.normalized, 0.02);
}

// Length of one simulated frame in seconds, used to take the late start of an incoming state off
// the expected times.
constexpr float kFrame = 1.0f / 60;
// Go blends for 0.5 s, so 0.3 and 0.45 are still Wait and 0.6 is Shot at (0.6 - 1/60) / 4, about
// 0.146. At 3.9 the shot is at 0.97, and at 4.1 it is at 1.02 and blending out. By 4.8 two
// transitions have been taken, so End is expected two frames short of 0.8, about 0.767.
INSTANTIATE_TEST_SUITE_P(Times, AnimatorBlend,
                         ::testing::Values(BlendCase{0.3, "Wait", true, 0.3f}, BlendCase{0.45, "Wait", true, 0.45f},
                                           BlendCase{0.6, "Shot", false, (0.6f - kFrame) / 4},
                                           BlendCase{3.9, "Shot", false, (3.9f - kFrame) / 4},
                                           // Past the end of the shot and blending out: still the shot.
                                           BlendCase{4.1, "Shot", true, (4.1f - kFrame) / 4},
                                           BlendCase{4.8, "End", false, 0.8f - 2 * kFrame}),
                         [](const auto& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so the seconds become whole hundredths: 0.45 gives At45.
                           // Rounding rather than cutting off keeps a product a hair under the
                           // whole number from giving the wrong name.
                           return "At" + std::to_string(std::lround(info.param.seconds * 100));
                         });

TEST(AnimatorTest, NothingInterruptsABlendAndPlayCutsItShort) {
  TestApp t;
  Animator* a = MakeAnimator("Camera", IntroCamera());
  a->SetTrigger("Go");
  t.Frames(2);
  ASSERT_TRUE(a->IsInTransition());
  a->SetBool("Cut", true);
  // About 0.23 s into a blend of 0.5 s. The further 0.4 s brings it to 0.63 s, past the blend,
  // where Shot becomes current and the cut takes it to End.
  t.Advance(0.2);
  EXPECT_EQ(a->currentStateName(), "Wait") << "the cut waits for the blend";
  t.Advance(0.4);
  EXPECT_EQ(a->currentStateName(), "End") << "and comes once the blend is over";
  // Cut has to go down first, or it would pull the animator from Wait back to End before Go could
  // start a new blend.
  a->SetBool("Cut", false);
  a->Play("Wait");
  a->SetTrigger("Go");
  t.Frames(2);
  ASSERT_TRUE(a->IsInTransition());
  // The second argument is the normalised time to start from, so this enters the 4 s shot at 2 s.
  a->Play("Shot", 0.5f);
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_EQ(a->currentStateName(), "Shot");
  t.Advance(1);
  EXPECT_EQ(a->currentStateName(), "Shot") << "the blend dropped by Play does not land later";
  // The dropped blend was also heading for Shot, so the name alone would not show it landing. The
  // time does: 2 s + 1 s is 3 of 4 s, or 0.75, where a shot begun by the blend would be near 0.25.
  EXPECT_NEAR(a->normalizedTime(), 0.75f, 0.01);
}

TEST(AnimatorTest, FrozenAtTimeScaleZeroUnlessUnscaled) {
  TestApp t;
  Animator* scaled = MakeAnimator("Scaled", Rifle());
  Animator* unscaled = MakeAnimator("Menu", Rifle());
  // Both animators live through the same frames and differ only in the clock they follow.
  unscaled->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
  t.Advance(0.25);
  Time::SetTimeScale(0);
  scaled->SetTrigger("Shoot");
  unscaled->SetTrigger("Shoot");
  t.Advance(1);
  EXPECT_EQ(scaled->currentStateName(), "Idle");
  EXPECT_NEAR(scaled->normalizedTime(), 0.25f, 1e-3);
  EXPECT_EQ(unscaled->currentStateName(), "Idle") << "fired, shot and came back";
  // Of the 1 s of real time the shot took 0.5 s and the two state changes about a frame each,
  // which leaves Idle at 1 - 0.5 - 2/60, about 0.47.
  EXPECT_NEAR(unscaled->normalizedTime(), 0.47f, 0.03);
  // The trigger set during the freeze was kept, so the first frame with time running uses it.
  Time::SetTimeScale(1);
  t.Frames(1);
  EXPECT_EQ(scaled->currentStateName(), "Fire");
}

TEST(AnimatorTest, ConditionOps) {
  // The value is a float for every parameter type and is converted by the setter that matches the
  // type below.
  struct Case {
    Param type;
    Op op;
    float threshold;
    float value;
    bool fires;
  };
  // The rows where value and threshold are equal pin down that Greater and Less are strict: 0.5 is
  // neither greater nor less than 0.5.
  const std::vector<Case> cases = {
      {Param::Float, Op::Greater, 0.5f, 0.6f, true},  {Param::Float, Op::Greater, 0.5f, 0.5f, false},
      {Param::Float, Op::Less, 0.5f, 0.4f, true},     {Param::Float, Op::Less, 0.5f, 0.5f, false},
      {Param::Int, Op::Greater, 2, 3, true},          {Param::Int, Op::Less, 2, 2, false},
      {Param::Int, Op::Equals, 3, 3, true},           {Param::Int, Op::Equals, 3, 4, false},
      {Param::Int, Op::NotEquals, 3, 4, true},        {Param::Int, Op::NotEquals, 3, 3, false},
      {Param::Bool, Op::If, 0, 1, true},              {Param::Bool, Op::IfNot, 0, 1, false},
      {Param::Bool, Op::IfNot, 0, 0, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    TestApp t;
    auto ctl = std::make_shared<AnimatorController>("Ops");
    ctl->AddParameter("p", c.type);
    ctl->AddState("A", 1, true);
    ctl->AddState("B", 1, true);
    // AddCondition says whether it took the condition. A refused one has to end the test here,
    // because the result below would then say nothing about the operator.
    ASSERT_TRUE(ctl->AddCondition(*ctl->AddTransition("A", "B"), "p", c.op, c.threshold));
    Animator* a = MakeAnimator("Ops", ctl);
    // The setter must match the parameter's type; one of the wrong type is logged, as the
    // unknown-names test shows for SetFloat on a trigger.
    if (c.type == Param::Float) a->SetFloat("p", c.value);
    if (c.type == Param::Int) a->SetInteger("p", static_cast<int>(c.value));
    if (c.type == Param::Bool) a->SetBool("p", c.value != 0);
    t.Frames(1);
    // B has no way out, so once entered it is still current here, and a false result means the
    // animator stayed in A.
    EXPECT_EQ(a->IsInState("B"), c.fires);
  }
}

TEST(AnimatorTest, UnknownNamesAreLoggedOncePerController) {
  TestApp t;
  // Both animators share this one controller, and what has been logged is remembered there: nine
  // uses of 'Shot' and six of 'Sprint', by either animator and through different calls, give one
  // line for each name.
  auto rifle = Rifle();
  Animator* a = MakeAnimator("Rifle A", rifle);
  Animator* b = MakeAnimator("Rifle B", rifle);
  for (int frame = 0; frame < 3; ++frame) {
    a->SetTrigger("Shot");
    b->SetFloat("Shot", 1);
    EXPECT_FALSE(a->GetBool("Shot"));
    a->Play("Sprint");
    b->Play("Sprint");
    t.Frames(1);
  }
  EXPECT_EQ(t.CountLogged("no parameter 'Shot'"), 1);
  EXPECT_EQ(t.CountLogged("no state 'Sprint'"), 1);
  EXPECT_EQ(a->currentStateName(), "Idle");
  // The name is known this time but its type is wrong. That is a message of its own, also logged
  // once for the two calls.
  a->SetFloat("Shoot", 1);  // a trigger is not a float
  a->SetFloat("Shoot", 1);
  EXPECT_EQ(t.CountLogged("SetFloat on parameter 'Shoot'"), 1);
}

TEST(AnimatorTest, ReenabledAnimatorStartsOverUnlessToldToKeepItsState) {
  TestApp t;
  Animator* a = MakeAnimator("Enemy", Rifle());
  a->SetBool("Reloading", true);
  t.Frames(1);
  ASSERT_EQ(a->currentStateName(), "Reload");
  // Off and on again with no frame between, so the restart comes from the activation itself. The
  // parameters are cleared as well; a Reloading flag left up would send Idle back to Reload on the
  // next frame.
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_FALSE(a->GetBool("Reloading"));
}

TEST(AnimatorTest, ControllerFromContentFileLeavesOutBadPieces) {
  namespace fs = std::filesystem;
  const std::string content = testing_support::MakeTempDir("sh-content-");
  // Two of the five transitions are kept: Closed to Opening, and Ajar to Closed with its negative
  // duration taken as 0. The others name a missing state, use an unknown op, or have nothing to
  // say when they fire. A bad condition drops its whole transition, and a state of length 0 is
  // kept at 1 s.
  WriteFile(fs::path(content) / "animators" / "Door.json", R"({
    "parameters": [ {"name": "Open", "type": "trigger"}, {"name": "Locked", "type": "colour"} ],
    "defaultState": "Closed",
    "states": [ {"name": "Opening", "length": 0.5}, {"name": "Closed", "length": 1, "loop": true},
                {"name": "Ajar", "length": 0} ],
    "transitions": [
      {"from": "Closed", "to": "Opening", "duration": 0.2, "conditions": [ {"param": "Open", "op": "if"} ]},
      {"from": "Ajar", "to": "Closed", "exitTime": 1, "duration": -1},
      {"from": "Closed", "to": "Nowhere", "conditions": [ {"param": "Open", "op": "if"} ]},
      {"from": "Closed", "to": "Ajar", "conditions": [ {"param": "Open", "op": "sometimes"} ]},
      {"from": "Opening", "to": "Closed"}
    ]
  })");
  // Not valid JSON, so no controller at all comes from this file, unlike the one above, which
  // loses only its bad parts.
  WriteFile(fs::path(content) / "animators" / "Broken.json", "{ states: ");
  ApplicationOptions options;
  options.contentDir = content;
  {
    // The inner block ends the app before the content folder it reads from is removed.
    TestApp t(options);
    auto* door = GameObject::Create("Door")->AddComponent<Animator>();
    door->SetController("Door");
    ASSERT_NE(door->controller(), nullptr);
    // Stops the test if the count is wrong, since the next lines index the list.
    ASSERT_EQ(door->controller()->transitions().size(), 2u);
    EXPECT_FLOAT_EQ(door->controller()->transitions()[0].duration, 0.2f);
    EXPECT_FLOAT_EQ(door->controller()->transitions()[1].duration, 0);
    EXPECT_TRUE(t.Logged({"transition duration -1 taken as 0"}));
    EXPECT_TRUE(t.Logged({"'Locked'", "unknown type"}));
    EXPECT_TRUE(t.Logged({"'Ajar'", "using 1 s"}));
    EXPECT_TRUE(t.Logged({"'Closed' -> 'Nowhere'", "no such state"}));
    EXPECT_TRUE(t.Logged({"unknown op 'sometimes'"}));
    EXPECT_TRUE(t.Logged({"'Opening' -> 'Closed'", "neither conditions nor an exit time"}));

    // The named default wins over the order in the file, where Opening comes first.
    EXPECT_EQ(door->currentStateName(), "Closed");
    door->SetTrigger("Open");
    t.Frames(1);
    EXPECT_EQ(door->currentStateName(), "Closed");
    EXPECT_TRUE(door->IsInTransition());
    // One frame and 0.25 s are past the 0.2 s blend. Opening then stays, because its only way out
    // was one of the dropped transitions.
    t.Advance(0.25);
    EXPECT_EQ(door->currentStateName(), "Opening");
    EXPECT_FALSE(door->IsInTransition());

    auto* broken = GameObject::Create("Crate")->AddComponent<Animator>();
    broken->SetController("Broken");
    auto* missing = GameObject::Create("Crate 2")->AddComponent<Animator>();
    missing->SetController("Missing");
    // Without a controller, setting a parameter has no effect and the state name is empty, so game
    // code need not test for a failed load first.
    missing->SetTrigger("Open");
    EXPECT_EQ(broken->controller(), nullptr);
    EXPECT_EQ(missing->currentStateName(), "");
    EXPECT_TRUE(t.Logged({"Broken.json", "not valid JSON"}));
    EXPECT_TRUE(t.Logged({"'Missing' not found"}));
    EXPECT_EQ(AnimationSystem::Current()->Controller("../Door"), nullptr);
  }
  fs::remove_all(content);
}

// Legacy clips.

namespace {
// The object stays inactive until the clip, speed and wrap mode are in place, and automatic play
// is switched off before activation, so a test starts the clip itself from a known position.
Animation* Door(float speed, Animation::WrapMode mode = Animation::WrapMode::Default) {
  auto* o = GameObject::Create("Door");
  o->SetActive(false);
  auto* a = o->AddComponent<Animation>();
  a->AddClip("Open", 1.0f);
  a->SetSpeed("Open", speed);
  a->SetWrapMode(mode);
  a->SetPlayAutomatically(false);
  o->SetActive(true);
  return a;
}
}  // namespace

TEST(AnimationTest, PlaysForwardOrBackwardToTheEndAndStops) {
  struct Case {
    float speed;
    float startsAt, halfway, endsAt;
  };
  // The clip is 1 s long, so after 0.5 s speed 2 has already reached its end, while speeds 1 and
  // -1 are halfway. After 1.1 s in all, each has run out.
  for (Case c : {Case{1, 0, 0.5f, 1}, Case{-1, 1, 0.5f, 0}, Case{2, 0, 1, 1}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    TestApp t;
    Animation* a = Door(c.speed);
    ASSERT_TRUE(a->Play("Open"));
    EXPECT_FLOAT_EQ(a->normalizedTime("Open"), c.startsAt);
    t.Advance(0.5);
    EXPECT_NEAR(a->normalizedTime("Open"), c.halfway, 1e-3);
    t.Advance(0.6);
    EXPECT_FALSE(a->IsPlaying("Open"));
    // A clip that runs out keeps the time it ended at, 0 when played backward. A call to Stop
    // instead puts the time back to 0.
    EXPECT_FLOAT_EQ(a->normalizedTime("Open"), c.endsAt);
  }
}

TEST(AnimationTest, WrapModesAtTheEnd) {
  using W = Animation::WrapMode;
  struct Case {
    W mode;
    float speed;
    bool playing;
    float normalized;  // after 1.25 s of a 1 s clip
  };
  // Loop reads 1.25 as 0.25, and backward 1 - 1.25 wraps round to 0.75. PingPong turns at 1 and is
  // on its way back at 0.75. ClampForever holds the end it reached and still counts as playing,
  // which is what sets it apart from Once.
  const std::vector<Case> cases = {
      {W::Once, 1, false, 1},         {W::Loop, 1, true, 0.25f},       {W::Loop, -1, true, 0.75f},
      {W::PingPong, 1, true, 0.75f},  {W::ClampForever, 1, true, 1},   {W::ClampForever, -1, true, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    TestApp t;
    Animation* a = Door(cases[i].speed, cases[i].mode);
    a->Play("Open");
    t.Advance(1.25);
    EXPECT_EQ(a->IsPlaying("Open"), cases[i].playing);
    EXPECT_NEAR(a->normalizedTime("Open"), cases[i].normalized, 1e-3);
  }
}

TEST(AnimationTest, ReversingMidwayComesBackFromWhereItWas) {
  TestApp t;
  Animation* a = Door(1);
  a->Play("Open");
  t.Advance(0.3);
  a->SetSpeed("Open", -1);
  // Play on a clip that is already running does not restart it. With the speed reversed it goes
  // back from 0.3, so 0.2 s later it is at 0.1.
  a->Play("Open");
  t.Advance(0.2);
  EXPECT_NEAR(a->normalizedTime("Open"), 0.1f, 1e-3);
  a->Rewind();
  EXPECT_FLOAT_EQ(a->normalizedTime("Open"), 1.0f) << "a backward clip starts at its end";
  // Stop puts the time at 0 whatever the direction, while Rewind goes to the end the clip starts
  // from, 1 for a backward one.
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FLOAT_EQ(a->time("Open"), 0.0f);
}

TEST(AnimationTest, PlaysItsClipOnActivationAndHoldsAtTimeScaleZero) {
  TestApp t;
  auto* o = GameObject::Create("Pickup");
  o->SetActive(false);
  auto* a = o->AddComponent<Animation>();
  a->AddClip("Bob", 2.0f);
  // Names the clip that activation starts. Automatic play is not switched off here, so IsPlaying
  // is already true before a frame has run.
  a->SetClip("Bob");
  a->SetWrapMode(Animation::WrapMode::Loop);
  o->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("Bob"));
  t.Advance(0.5);
  Time::SetTimeScale(0);
  t.Advance(1);
  // 0.5 s of a 2 s clip is 0.25, and the second spent at time scale 0 adds nothing.
  EXPECT_NEAR(a->normalizedTime("Bob"), 0.25f, 1e-3);
}

TEST(AnimationTest, UnknownClipIsLoggedOnce) {
  TestApp t;
  Animation* a = Door(1);
  EXPECT_FALSE(a->Play("Slam"));
  // The second call fails just like the first but adds no line to the log.
  EXPECT_FALSE(a->Play("Slam"));
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(t.CountLogged("no clip 'Slam'"), 1);
}
