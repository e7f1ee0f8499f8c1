// The small scene components: timers that stop or remove things, the explosive fuse, the
// edge-climb trigger, the look lock, the hen's slow-down, the muzzle tweens, the simplest
// walk and the sideways follow.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/actors/DestroyItt.h"
#include "game/actors/DisableCameraMovement.h"
#include "game/actors/EdgeClimbTriggerActivate.h"
#include "game/actors/Fr_Mz_Manager.h"
#include "game/actors/HenDetect.h"
#include "game/actors/PlayerController.h"
#include "game/actors/PlyrFollowCam.h"
#include "game/actors/destroyC.h"
#include "game/actors/exp.h"
#include "game/actors/stopanm.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/fps/LookSmoother.h"
#include "kit/weapons/Explosive.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The position is set straight after creation, before the caller adds a component, so whatever a
// test attaches already finds the object in place.
GameObject* At(const std::string& name, Vector3 where) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(where);
  return o;
}

struct TimedCase {
  const char* name;
  std::function<void(GameObject&)> add;  // puts the component on the object
  double seconds;                        // when it acts
  // Decides which half of the check after the deadline applies; the animator is on the object in
  // both kinds of case.
  bool removes;                          // the object goes; else its animator stops
};

class TimedEnds : public ::testing::TestWithParam<TimedCase> {
 protected:
  TestApp t;
};

TEST_P(TimedEnds, EachActsAtItsTimeAndNotBefore) {
  const TimedCase& c = GetParam();
  GameObject* o = At("Thing", {0, 0, 0});
  auto* animator = o->AddComponent<Animator>();
  c.add(*o);
  // The raw pointer cannot tell whether the object still exists; the Ref turns false once it is
  // destroyed, and both checks below rest on that.
  Ref<GameObject> ref = o;
  // The deadline is bracketed by a tenth of a second each way. For a 4 s case the object is looked
  // at after 3.9 s and again after 4.1 s.
  t.Advance(c.seconds - 0.1);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(animator->enabled());
  t.Advance(0.2);
  if (c.removes) {
    EXPECT_FALSE(ref);
  } else {
    // Asserted, not expected, because the animator belongs to the object and may be read only
    // while the object exists.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(animator->enabled());
  }
}

// The last three cases share one class. Its time is assigned after AddComponent returns, so it has
// to be read later than that. Untouched it acts at 4 s, 1.5 brings that forward, and -3 is not
// taken as "at once" but gives the same 4 s as the default.
INSTANTIATE_TEST_SUITE_P(
    Components, TimedEnds,
    ::testing::Values(TimedCase{"stopanm", [](GameObject& o) { o.AddComponent<stopanm>(); }, 4, false},
                      TimedCase{"destroyC", [](GameObject& o) { o.AddComponent<destroyC>(); }, 10, true},
                      TimedCase{"DestroyItt", [](GameObject& o) { o.AddComponent<DestroyItt>(); }, 4, true},
                      TimedCase{"DestroyIttShort", [](GameObject& o) { o.AddComponent<DestroyItt>()->time = 1.5f; },
                                1.5, true},
                      TimedCase{"DestroyIttNegative", [](GameObject& o) { o.AddComponent<DestroyItt>()->time = -3; },
                                4, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FuseCase {
  const char* name;
  // Both times count from the first activation, so 0.3 and 0.5 mean the holder is off for 0.2 s.
  // Using -1 for both also keeps the arithmetic in the test at zero.
  double offAt, onAgainAt;  // a switch off and on again after the first activation; < 0: none
};

class Fuse : public ::testing::TestWithParam<FuseCase> {
 protected:
  TestApp t;
};

TEST_P(Fuse, OneDetonationTwoSecondsAfterTheFirstActivation) {
  const FuseCase& c = GetParam();
  GameObject* barrel = At("Barrel", {0, 0, 0});
  auto* explosive = barrel->AddComponent<Explosive>();
  explosive->chainDelay = 0;
  // The barrel has to outlast its own explosion, since a second activation leaves a request that
  // reaches it later.
  explosive->destroyOnExplode = false;
  int detonations = 0;
  explosive->onExploded = [&detonations](Explosive&) { ++detonations; };
  GameObject* holder = At("Fuse", {0, 0, 0});
  // The holder is off while the component is added and given its target, so the SetActive(true)
  // below is the first activation and the start of the two seconds.
  holder->SetActive(false);
  // Scenes name the class "exp", which the maths library's exp() would hide at global scope.
  auto* fuse = dynamic_cast<fuse::exp*>(holder->AddComponent("exp"));
  ASSERT_TRUE(fuse);
  fuse->ExplosiveObjectComponent = explosive;
  t.Frames(1);
  holder->SetActive(true);
  if (c.offAt >= 0) {
    t.Advance(c.offAt);
    holder->SetActive(false);
    t.Advance(c.onAgainAt - c.offAt);
    holder->SetActive(true);
  }
  // Brings each case to 1.9 s after the first activation. With 1.5 and 1.8 the steps are 1.5 + 0.3
  // + 0.1; with no switching max() turns the -1 into 0 and the whole 1.9 is advanced here.
  t.Advance(1.9 - std::max(0.0, c.onAgainAt));
  EXPECT_EQ(detonations, 0);
  t.Advance(0.2);
  EXPECT_EQ(detonations, 1);
  // At 2.1 s the first request has run, while one made at 0.5 or 1.8 is not due until 2.5 or 3.8
  // and so must still be pending.
  if (c.offAt >= 0) {
    EXPECT_TRUE(fuse->IsInvoking("on")) << "the second activation made its own request";
  }
  // Reaches 5.1 s, past the later of the two second requests, so a further detonation would have
  // been counted by now.
  t.Advance(3);
  EXPECT_EQ(detonations, 1) << "the second request finds it gone off";
}

INSTANTIATE_TEST_SUITE_P(Activations, Fuse,
                         ::testing::Values(FuseCase{"Once", -1, -1}, FuseCase{"AgainAfterHalfASecond", 0.3, 0.5},
                                           FuseCase{"AgainJustBeforeTwoSeconds", 1.5, 1.8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmallTriggers, AnythingEnteringTheEdgeTriggerSwitchesOnTheOtherTrigger) {
  TestApp t;
  GameObject* edge = At("Edge", {0, 0, 0});
  edge->AddComponent<BoxCollider>()->SetTrigger(true);
  auto* activate = edge->AddComponent<EdgeClimbTriggerActivate>();
  GameObject* climb = At("Climb", {0, 3, 0});
  auto* climbTrigger = climb->AddComponent<BoxCollider>();
  climbTrigger->SetTrigger(true);
  // Starts switched off, so finding it enabled at the end can only be the work of the edge
  // trigger.
  climbTrigger->SetEnabled(false);
  activate->triggerToActivate = climbTrigger;
  GameObject* crate = At("Crate", {20, 0, 0});
  crate->AddComponent<BoxCollider>();
  // Kinematic, so the crate stays where the test puts it and enters the trigger only through the
  // SetPosition below.
  crate->AddComponent<Rigidbody>()->SetKinematic(true);
  // With the crate 20 units away these frames show that the component does not switch the other
  // trigger on merely by starting.
  t.Frames(3);
  EXPECT_FALSE(climbTrigger->enabled());
  crate->transform().SetPosition({0, 0, 0});
  t.Frames(2);
  EXPECT_TRUE(climbTrigger->enabled());
}

TEST(SmallTriggers, TheLookLockArmsOnTheFirstActivationAndLocksOnEveryLaterOne) {
  TestApp t;
  auto* look = At("Look", {0, 0, 0})->AddComponent<LookSmoother>();
  GameObject* lockObject = At("Lock", {0, 0, 0});
  lockObject->AddComponent<DisableCameraMovement>()->SmoothMouseLook = look;
  // Lets the first activation take its full effect, which must neither lock the look nor log
  // anything.
  t.Frames(1);
  EXPECT_TRUE(look->enabled());
  EXPECT_FALSE(t.Logged({"DisableCameraMovement triggered"}));
  lockObject->SetActive(false);
  lockObject->SetActive(true);
  EXPECT_FALSE(look->enabled());
  // Switched back on by hand; otherwise the last check would pass on what the previous activation
  // left behind.
  look->SetEnabled(true);
  lockObject->SetActive(false);
  lockObject->SetActive(true);
  EXPECT_FALSE(look->enabled());
  // Three activations but two messages, because the first one only arms the lock.
  EXPECT_EQ(t.CountLogged("DisableCameraMovement triggered"), 2);
}

TEST(SmallTriggers, TheHenSlowsTheEnemysRunAndItsRunAnimation) {
  TestApp t;
  GameObject* soldier = At("Soldier", {0, 0, 0});
  auto* agent = soldier->AddComponent<NavMeshAgent>();
  // Any speed other than 2 would do; it makes the later check show a change and not a starting
  // value.
  agent->SetSpeed(3.2f);
  auto* ai = soldier->AddComponent<EnemyAI>();
  auto* animator = soldier->AddComponent<Animator>();
  auto* hen = At("Hen", {5, 0, 0})->AddComponent<HenDetect>();
  // The AI is the only reference the hen is given. The agent and the animator sit on the soldier,
  // so they have to be reached through it.
  hen->AIComponent = ai;
  t.Frames(1);
  // The method is called by name, as a scene message would do it, so renaming it in the class
  // breaks this call without a compile error.
  hen->gameObject().SendMessage("Offf");
  EXPECT_FLOAT_EQ(agent->speed, 2);
  EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
}

TEST(SmallTriggers, SwitchingTheMuzzleOnReplaysItsRotateAndShakeTweensOnly) {
  TestApp t;
  GameObject* muzzle = At("Muzzle", {0, 0, 0});
  muzzle->AddComponent<Fr_Mz_Manager>();
  Tween::Scale(*muzzle, {3, 3, 3}, 1).SetId("shake").SetLoop(LoopType::Loop);
  Tween::RotateAround(*muzzle, {0, 0, 1}, 90, 1).SetId("rotate").SetLoop(LoopType::Loop);
  // Carries the same tween id on a different object, to show that the replay is limited by object
  // as well as by id.
  GameObject* other = At("Other", {0, 0, 0});
  Tween::Scale(*other, {3, 3, 3}, 1).SetId("shake").SetLoop(LoopType::Loop);
  t.Advance(0.5);
  // Half way through one second an even tween from 1 to 3 stands near 2 and the turn near 45
  // degrees. The bounds sit below both, and they prove there is progress for the replay to undo.
  ASSERT_GT(muzzle->transform().localScale().x, 1.8f);
  ASSERT_GT(muzzle->transform().localEulerAngles().z, 30);
  muzzle->SetActive(false);
  muzzle->SetActive(true);
  t.Frames(1);
  // One frame into a fresh run the scale is about 1.03 and the turn about 1.5 degrees, well under
  // these limits.
  EXPECT_LT(muzzle->transform().localScale().x, 1.1f) << "replayed from the start";
  EXPECT_LT(muzzle->transform().localEulerAngles().z, 5);
  EXPECT_GT(other->transform().localScale().x, 1.8f) << "another object's tween of the same id runs on";
}

TEST(SmallTriggers, TheSimplestWalkMovesInTheObjectsOwnSpaceAtFiveMetresASecond) {
  TestApp t;
  GameObject* walker = At("Walker", {0, 0, 0});
  walker->transform().SetRotation(math::AngleAxis(90, {0, 1, 0}));
  walker->AddComponent<PlayerController>();
  // One frame passes before the start position is read, so only movement made under the input is
  // measured.
  t.Frames(1);
  const Vector3 start = walker->transform().position();
  Input::Virtual().SetAxis("Horizontal", 1);
  Input::Virtual().SetAxis("Vertical", -0.5f);
  t.Frames(60);
  const Vector3 moved = walker->transform().position() - start;
  // Sixty frames make one second, so full right gives 5 units and half back gives 2.5. After the
  // quarter turn the 5 lies along the world's z and the 2.5 along x. A walk in world axes would
  // swap them and fail the last check.
  const Vector3 expected = walker->transform().right() * 5.0f + walker->transform().forward() * -2.5f;
  EXPECT_NEAR(moved.x, expected.x, 0.1f);
  EXPECT_NEAR(moved.y, 0, 1e-4f);
  EXPECT_NEAR(moved.z, expected.z, 0.1f);
  EXPECT_GT(std::abs(moved.z), 4) << "turned a quarter round, its right is along the world's z";
}

TEST(SmallTriggers, TheFollowKeepsLevelWithItsTargetSidewaysOnly) {
  TestApp t;
  GameObject* target = At("Runner", {0, 0, 0});
  GameObject* cam = At("Cam", {0, 5, -8});
  cam->AddComponent<PlyrFollowCam>()->target = target;
  t.Frames(1);
  // All three coordinates move, but only the 7 may be taken over; the camera keeps its own 5 and
  // -8. The exact comparison after one frame also rules out an eased follow.
  target->transform().SetPosition({7, 2, 30});
  t.Frames(1);
  EXPECT_EQ(cam->transform().position(), Vector3(7, 5, -8));
}

}  // namespace
