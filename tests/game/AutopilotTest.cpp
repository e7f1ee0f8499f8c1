// The autopilot's choices from what a player sees, without a scene: a table of sights and
// the decision each must give, and the autopilot on a small scene, driving the inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "apps/game/Autopilot.h"
#include "apps/game/AutopilotBrain.h"
#include "apps/game/AutopilotPerson.h"
#include "apps/game/LevelScript.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/fps/LookSmoother.h"
#include "kit/fps/PlayerInput.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "game/ads/AdIDs.h"
#include "game/ads/Adscaller.h"
#include "services/ads/MaxSdk.h"
#include "services/ads/SimulatedAds.h"
#include "tests/game/AdTestSetup.h"
#include "tests/kit/RigFixture.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Brain = AutopilotBrain;
using Activity = Brain::Activity;

namespace {

constexpr float kToRadians = 3.14159265f / 180;

// The eye at 1.6 m looking along +Z; an enemy `degrees` to the right (negative: left),
// `up` degrees above the line of sight, `metres` away.
Vector3 At(float degrees, float metres, float up = 0) {
  // Zero degrees is +Z and positive yaw turns toward +X. `metres` is the distance from the eye and
  // not along the ground, as the eye height is added last: `At(90, 30)` gives (30, 1.6, 0).
  float yaw = degrees * kToRadians, pitch = up * kToRadians;
  return Vector3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)) * metres +
         Vector3(0, 1.6f, 0);
}

// A player with nothing urgent to do: full health, kits, a loaded rifle and grenades. A case then
// changes only the fields it is about, and whatever differs in the decision comes from those.
Brain::Observation Armed() {
  Brain::Observation o;
  o.eye = {0, 1.6f, 0};
  o.forward = {0, 0, 1};
  o.health = 1;
  o.kits = 5;
  o.healthButton = true;
  o.magazine = 30;
  o.reserve = 90;
  o.grenades = 3;
  return o;
}

// The default is built afresh at each call, so one case cannot leave its changes behind for the
// next.
Brain::Observation With(std::initializer_list<Brain::Enemy> enemies, Brain::Observation o = Armed()) {
  o.enemies = enemies;
  return o;
}

constexpr int kAny = 2;  // the sign of an axis the case does not care about

// One row of the table: a sight, the previous intent if it matters, and the full decision
// expected. The rows fill the fields by position, so inserting a field in the middle would shift
// the meaning of the values after it.
struct Case {
  const char* name;
  std::function<Brain::Observation()> seen;
  Activity activity;
  int lookX = kAny, lookY = kAny;  // -1, 0, 1
  float moveY = 0;
  bool fire = false, reload = false, grenade = false, useKit = false, revive = false, next = false;
  int target = -1;
  Brain::Intent last{};
  float moveX = 0;
  bool jump = false, airSupport = false, restock = false;
};

// The small dead zone keeps rounding in the sines and cosines from counting as a look to one side.
int Sign(float v) { return v > 1e-6f ? 1 : v < -1e-6f ? -1 : 0; }
std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AutopilotDecides : public testing::TestWithParam<Case> {};

// Each output is compared, not just the one the case is named after, so an unwanted extra action,
// such as a grenade thrown while healing, fails too. The looks are compared by direction alone, as
// their size depends on the aiming gain, but they must stay within one unit of the axis.
TEST_P(AutopilotDecides, WhatAPlayerWould) {
  const Case& c = GetParam();
  Brain::Intent i = Brain::Decide(c.seen(), c.last);
  EXPECT_EQ(Brain::Name(i.activity), std::string(Brain::Name(c.activity)));
  if (c.lookX != kAny) {
    EXPECT_EQ(Sign(i.lookX), c.lookX) << "look x " << i.lookX;
  }
  if (c.lookY != kAny) {
    EXPECT_EQ(Sign(i.lookY), c.lookY) << "look y " << i.lookY;
  }
  EXPECT_LE(std::fabs(i.lookX), 1.0f);
  EXPECT_LE(std::fabs(i.lookY), 1.0f);
  EXPECT_FLOAT_EQ(i.moveY, c.moveY);
  EXPECT_EQ(i.fire, c.fire) << "fire";
  EXPECT_EQ(i.reload, c.reload) << "reload";
  EXPECT_EQ(i.grenade, c.grenade) << "grenade";
  EXPECT_EQ(i.useKit, c.useKit) << "kit";
  EXPECT_EQ(i.revive, c.revive) << "revive";
  EXPECT_EQ(i.next, c.next) << "next";
  EXPECT_EQ(i.target, c.target) << "target";
  EXPECT_FLOAT_EQ(i.moveX, c.moveX) << "sideways";
  EXPECT_EQ(i.jump, c.jump) << "jump";
  EXPECT_EQ(i.airSupport, c.airSupport) << "air support";
  EXPECT_EQ(i.restock, c.restock) << "restock";
}

// The memory of the last frame for the cases in which the decision depends on it: keeping a burst
// going and keeping a target.
Brain::Intent FiringAt(int target) {
  Brain::Intent i;
  i.activity = Activity::Firing;
  i.target = target;
  return i;
}

const Case kCases[] = {
    {"EnemyLeftTurnsLeft",
     [] {
       // At 20 m the enemy is near enough to be fought from the spot, so the turn comes without
       // walking.
       return With({{"Enemy 3", At(-40, 20), true}});
     },
     Activity::Turning, -1, 0, 0, false, false, false, false, false, false, 0},
    {"EnemyRightAndAboveTurnsRightAndUp",
     [] {
       // At 30 m the enemy is far and 25 degrees is a small enough angle to walk during the turn.
       // Compare the far enemy at 90 degrees below, which is turned to while standing.
       return With({{"Sniper", At(25, 30, 10), true}});
     },
     Activity::Turning, 1, 1, 1, false, false, false, false, false, false, 0},
    {"EnemyBehindTurnsTheShortWay",
     [] {
       // Going left is 170 degrees and going right would be 190.
       return With({{"Behind", At(-170, 10), true}});
     },
     Activity::Turning, -1, kAny, 0, false, false, false, false, false, false, 0},
    {"AlignedFires",
     [] {
       return With({{"Ahead", At(1, 25), true}});
     },
     Activity::Firing, kAny, kAny, 1, true, false, false, false, false, false, 0},
    {"FourDegreesOffTurnsFirst",
     [] {
       // One degree off was close enough to open fire; 4.5 is not when no burst is under way.
       return With({{"Ahead", At(4.5f, 25), true}});
     },
     Activity::Turning, 1, kAny, 1, false, false, false, false, false, false, 0},
    {"FourDegreesOffKeepsABurstGoing",
     [] {
       // The same sight as the case before, but the last intent was firing at this enemy. The
       // wider limit for going on firing keeps the trigger from stuttering at the edge.
       return With({{"Ahead", At(4.5f, 25), true}});
     },
     Activity::Firing, 1, kAny, 1, true, false, false, false, false, false, 0, FiringAt(0)},
    {"TheNearestInSightIsTheTarget",
     [] {
       // The hidden enemy at 3 m is the closest of all but cannot be shot, so the one at 8 m is
       // taken, index 1.
       return With({{"Far", At(0, 60), true}, {"Near", At(-30, 8), true}, {"Hidden", At(10, 3), false}});
     },
     Activity::Turning, -1, kAny, 0, false, false, false, false, false, false, 1},
    {"DryReloadsAndHoldsFire",
     [] {
       auto o = With({{"Ahead", At(0, 20), true}});
       o.magazine = 0;
       return o;
     },
     Activity::Reloading, kAny, kAny, 0, false, true, false, false, false, false, 0},
    {"ReloadingHoldsFire",
     [] {
       // Still reloading, so the key is not pressed a second time.
       auto o = With({{"Ahead", At(0, 20), true}});
       o.magazine = 0;
       o.reloading = true;
       return o;
     },
     Activity::Reloading, kAny, kAny, 0, false, false, false, false, false, false, 0},
    {"DryWithNothingLeftDoesNotReload",
     [] {
       // With no reserve a reload could bring nothing, so it is not tried.
       auto o = With({{"Ahead", At(0, 20), true}});
       o.magazine = 0;
       o.reserve = 0;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 0},
    {"AGroupGetsAGrenade",
     [] {
       // The three stand within about 2 m of each other around the line of sight, so one grenade
       // reaches them all.
       return With({{"A", At(-3, 20), true}, {"B", At(0, 22), true}, {"C", At(3, 21), true}});
     },
     Activity::Throwing, kAny, kAny, 0, false, false, true, false, false, false, 0},
    {"AGroupOffToTheSideIsTurnedToFirst",
     [] {
       // The same kind of group, centred 30 degrees to the left. The activity is already throwing,
       // but the grenade is held until the view has come round.
       return With({{"A", At(-33, 20), true}, {"B", At(-30, 22), true}, {"C", At(-27, 21), true}});
     },
     Activity::Throwing, -1, kAny, 0, false, false, false, false, false, false, 0},
    {"NoGrenadesLeftFiresAtTheGroup",
     [] {
       // Without grenades the group is fought one by one, starting with the nearest: C at 19 m,
       // one degree off and so fired at straight away.
       auto o = With({{"A", At(-3, 20), true}, {"B", At(0, 22), true}, {"C", At(1, 19), true}});
       o.grenades = 0;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 2},
    {"ThreeSpreadOutAreNoGroup",
     [] {
       // At 40 degrees to either side the outer two are more than 15 m from the middle one.
       return With({{"A", At(-40, 25), true}, {"B", At(0, 20), true}, {"C", At(40, 24), true}});
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 1},
    {"AGroupPartlyOutOfSightIsNoGroup",
     [] {
       // Two visible enemies make no group. The target is A, 3 degrees off, which is still too far
       // off to open fire.
       return With({{"A", At(-3, 20), true}, {"B", At(0, 22), false}, {"C", At(3, 21), true}});
     },
     Activity::Turning, kAny, kAny, 0, false, false, false, false, false, false, 0},
    {"HurtUsesAKitAndFightsOn",
     [] {
       // Healing goes on beside the fight: the kit is used in the same decision that keeps firing.
       // The limit lies between this 0.35 and the 0.45 of the next case.
       auto o = With({{"Ahead", At(0, 20), true}});
       o.health = 0.35f;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, true, false, false, 0},
    {"NotHurtEnoughKeepsTheKits",
     [] {
       auto o = With({});
       o.health = 0.45f;
       return o;
     },
     Activity::Idle, 0, 0, 0, false, false, false, false, false, false, -1},
    {"HurtWithoutKitsCannotHeal",
     [] {
       auto o = With({});
       o.health = 0.1f;
       o.kits = 0;
       return o;
     },
     Activity::Idle, 0, 0, 0, false, false, false, false, false, false, -1},
    {"HurtWithoutTheButtonCannotHeal",
     [] {
       auto o = With({});
       o.health = 0.1f;
       o.healthButton = false;
       return o;
     },
     Activity::Idle, 0, 0, 0, false, false, false, false, false, false, -1},
    {"TheRevivalPanelTakesTheOfferAndNothingElse",
     [] {
       // The enemy straight ahead and the empty health would each call for an action, but the
       // panel comes first, and no target is kept.
       auto o = With({{"Ahead", At(0, 20), true}});
       o.revivalPanel = true;
       o.health = 0;
       return o;
     },
     Activity::Reviving, 0, 0, 0, false, false, false, false, true, false, -1},
    {"AResultPanelIsWaitedAt",
     [] {
       auto o = With({{"Ahead", At(0, 20), true}});
       o.resultPanel = true;
       return o;
     },
     Activity::Waiting, 0, 0, 0, false, false, false, false, false, false, -1},
    {"AResultPanelGoesOnWhenAsked",
     [] {
       auto o = With({});
       o.resultPanel = true;
       o.continueWanted = true;
       return o;
     },
     Activity::Continuing, 0, 0, 0, false, false, false, false, false, true, -1},
    {"NothingInSightWalksToTheNearestEnemy",
     [] {
       return With({{"Far", At(20, 80), false}, {"Near", At(10, 40), false}});
     },
     Activity::Walking, 1, kAny, 1, false, false, false, false, false, false, 1},
    {"AnEnemyBehindAWallBehindIsTurnedToBeforeWalking",
     [] {
       // 120 degrees off, walking forward would lead away from the goal, so it only turns for now.
       return With({{"Behind", At(120, 40), false}});
     },
     Activity::Walking, 1, kAny, 0, false, false, false, false, false, false, 0},
    {"TheMarkerComesBeforeHiddenEnemies",
     [] {
       // The marker is 50 m away and the hidden enemy 30 m, yet the marker wins. Taking off the
       // eye height puts it on the ground, where the scene's markers stand.
       auto o = With({{"Right", At(60, 30), false}});
       o.marker = At(-20, 50) - Vector3(0, 1.6f, 0);
       o.markerName = "M0S1Marker";
       return o;
     },
     Activity::Walking, -1, kAny, 1, false, false, false, false, false, false, -1},
    {"WalkingLooksToTheHorizon",
     [] {
       // The view points about 27 degrees down, so the look must come up while the walk goes on.
       auto o = With({{"Ahead", At(0, 30), false}});
       o.forward = glm::normalize(Vector3(0, -0.5f, 1));
       return o;
     },
     Activity::Walking, 0, 1, 1, false, false, false, false, false, false, 0},
    {"AtTheMarkerStops",
     [] {
       // About 0.7 m away counts as having arrived.
       auto o = With({});
       o.marker = Vector3(0.5f, 0, 0.5f);
       return o;
     },
     Activity::Idle, 0, 0, 0, false, false, false, false, false, false, -1},
    {"DryWithNothingInSightReloadsOnTheWay",
     [] {
       // Unlike with an enemy in sight, the reload here does not stop the walk.
       auto o = With({{"Ahead", At(0, 30), false}});
       o.magazine = 0;
       return o;
     },
     Activity::Reloading, 0, kAny, 1, false, true, false, false, false, false, 0},
    {"ACornerOfTheWayComesBeforeTheGoal",
     [] {
       // The goal is straight ahead, but the way there first turns at a corner 60 degrees to the
       // left. The look follows the corner, and at that angle the walk waits.
       auto o = With({{"Ahead", At(0, 40), false}});
       o.corner = At(-60, 6);
       return o;
     },
     Activity::Walking, -1, kAny, 0, false, false, false, false, false, false, 0},
    {"ACornerAheadIsWalkedToWithTheGoalOffToTheSide",
     [] {
       // The reverse: the goal at 100 degrees would stop the walk, while the corner at 10 degrees
       // allows it.
       auto o = With({{"Right", At(100, 40), false}});
       o.corner = At(10, 6);
       return o;
     },
     Activity::Walking, 1, kAny, 1, false, false, false, false, false, false, 0},
    {"ACornerOfTheWayToTheMarker",
     [] {
       auto o = With({});
       o.marker = At(90, 30) - Vector3(0, 1.6f, 0);
       o.corner = At(-5, 4);
       return o;
     },
     Activity::Walking, -1, kAny, 1, false, false, false, false, false, false, -1},
    {"ACornerWithTheGoalReachedStops",
     [] {
       // Arrival is judged by the goal itself, so a leftover corner does not send it off again.
       auto o = With({});
       o.marker = Vector3(0.5f, 0, 0.5f);
       o.corner = At(90, 10);
       return o;
     },
     Activity::Idle, 0, 0, 0, false, false, false, false, false, false, -1},
    {"StuckStepsAsideAndJumps",
     [] {
       // The sign of `unstick` becomes the sideways move, here to the left, and a jump goes with
       // it.
       auto o = With({{"Ahead", At(0, 40), false}});
       o.corner = At(0, 6);
       o.unstick = -1;
       return o;
     },
     Activity::Walking, 0, kAny, 1, false, false, false, false, false, false, 0, {}, -1, true},
    {"StuckFacingAwayStillSteps",
     [] {
       // Facing 150 degrees away would normally mean turning on the spot. When stuck it moves
       // anyway, as standing still would not free it.
       auto o = With({{"Behind", At(150, 40), false}});
       o.unstick = 1;
       return o;
     },
     Activity::Walking, 1, kAny, 1, false, false, false, false, false, false, 0, {}, 1, true},
    {"AnEnemyInSightIsNoReasonToWalkACorner",
     [] {
       // A visible enemy 15 m off switches off both the path and the unsticking, since neither
       // walking nor jumping is wanted in a fight.
       auto o = With({{"Ahead", At(0, 15), true}});
       o.corner = At(-60, 5);
       o.unstick = 1;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 0},
    {"ThreeInSightCallAirSupport",
     [] {
       // Too spread out for a grenade, but three in sight are enough for the air support, called
       // while firing at the nearest.
       auto o = With({{"A", At(-40, 25), true}, {"B", At(0, 20), true}, {"C", At(40, 24), true}});
       o.airSupportButton = true;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 1, {}, 0, false, true},
    {"TwoInSightAndOneHiddenDoNot",
     [] {
       auto o = With({{"A", At(-40, 25), true}, {"B", At(0, 20), true}, {"C", At(40, 24), false}});
       o.airSupportButton = true;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 1},
    {"NoAirSupportWithoutTheButton",
     [] {
       return With({{"A", At(-40, 25), true}, {"B", At(0, 20), true}, {"C", At(40, 24), true}});
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 1},
    {"ANearEnemyIsFoughtStandingStill",
     [] {
       return With({{"Ahead", At(0, 15), true}});
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 0},
    {"AFarEnemyInSightIsClosedInOnWhileFiring",
     [] {
       // 40 m is far enough to walk closer, and one degree off is good enough to fire on the way.
       return With({{"Far", At(1, 40), true}});
     },
     Activity::Firing, kAny, kAny, 1, true, false, false, false, false, false, 0},
    {"AFarEnemyOffToTheSideIsTurnedToFirst",
     [] {
       return With({{"Far", At(90, 40), true}});
     },
     Activity::Turning, 1, kAny, 0, false, false, false, false, false, false, 0},
    {"TheTargetStaysWhileNotMuchFartherThanTheNearest",
     [] {
       // B is nearer, 17 m against 20, but not by enough to drop the target of the last frame.
       // This keeps the aim from jumping between two enemies at similar distances.
       return With({{"A", At(-30, 20), true}, {"B", At(30, 17), true}});
     },
     Activity::Turning, -1, kAny, 0, false, false, false, false, false, false, 0, FiringAt(0)},
    {"AMuchNearerEnemyTakesOver",
     [] {
       // At half the distance B is worth the change.
       return With({{"A", At(-30, 20), true}, {"B", At(30, 10), true}});
     },
     Activity::Turning, 1, kAny, 0, false, false, false, false, false, false, 1, FiringAt(0)},
    {"ATargetOutOfSightIsLetGo",
     [] {
       // The old target is nearer, 12 m against 14, but it is hidden, so it does not hold on to
       // its place.
       return With({{"A", At(-30, 12), false}, {"B", At(30, 14), true}});
     },
     Activity::Turning, 1, kAny, 0, false, false, false, false, false, false, 1, FiringAt(0)},
    {"OutOfAmmunitionTakesTheRestock",
     [] {
       // The offer is taken as an action of its own next to the fight, so the activity stays
       // firing.
       auto o = With({{"Ahead", At(0, 15), true}});
       o.magazine = 0;
       o.reserve = 0;
       o.ammoPanel = true;
       return o;
     },
     Activity::Firing, kAny, kAny, 0, true, false, false, false, false, false, 0, {}, 0, false, false, true},
    {"NothingAtAllIsIdle", [] { return With({}); }, Activity::Idle, 0, 0, 0, false, false, false, false,
     false, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotDecides, testing::ValuesIn(kCases), CaseName);

// Yaw is positive to the right and pitch positive upward, both in degrees relative to the first
// direction. In the fourth check the headings are 180 and 174.29 degrees, so the way there is
// -5.71.
TEST(AutopilotBrain, BearingsWrapToTheShortWay) {
  EXPECT_NEAR(Brain::YawTo({0, 0, 1}, {1, 0, 0}), 90, 1e-3);
  EXPECT_NEAR(Brain::YawTo({0, 0, 1}, {-1, 0, -0.01f}), -90.57f, 1e-2);
  EXPECT_NEAR(Brain::YawTo({-1, 0, -0.01f}, {-0.01f, 0, 1}), 90 - 0.57f - 0.57f + 180 - 180, 2)
      << "across -180";
  EXPECT_NEAR(Brain::YawTo({0, 0, -1}, {0.1f, 0, -1}), -5.71f, 1e-2);
  EXPECT_NEAR(Brain::PitchTo({0, 0, 1}, {0, 1, 1}), 45, 1e-3);
}

TEST(AutopilotBrain, TheTurnNeverOvershootsInOneFrame) {
  // Two degrees off at three degrees a unit: the look axis asks for less than the error.
  auto seen = With({{"Ahead", At(2, 20), true}});
  Brain::Intent i = Brain::Decide(seen);
  EXPECT_GT(i.lookX, 0);
  // The look times the degrees per unit is what one frame turns. It must stay below the 2 degree
  // error, or the view would swing back and forth across the target.
  EXPECT_LT(i.lookX * seen.degreesPerUnit, 2.0f);
}

// ---- The person at the controls -----------------------------------------------------------

// The person between the eyes and the brain, with a view that the look axes turn by
// degreesPerUnit a frame per unit, at 60 frames a second.
struct PersonAtTheControls {
  // The same seed gives the same person, so a failing case can be run again exactly.
  explicit PersonAtTheControls(uint64_t seed) : person(seed) {}
  AutopilotPerson person;
  Brain::Intent last;
  float yaw = 0, pitch = 0;  // where the view looks, degrees right and up of +Z
  float turned = 0;          // degrees the last frame turned the view
  double now = 0;
  // Takes the sight by value because it writes the present view into it. The order is that of a
  // frame in play: `Perceive` holds back what has not been noticed yet, `Decide` acts on what is
  // left, and `Move` reshapes the look as a thumb would. Only then is the view turned.
  Brain::Intent Frame(Brain::Observation seen) {
    const float y = yaw * kToRadians, p = pitch * kToRadians;
    seen.forward = {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
    person.Perceive(now, seen);
    Brain::Intent i = Brain::Decide(seen, last);
    person.Move(now, seen, i);
    turned = std::hypot(i.lookX, i.lookY) * seen.degreesPerUnit;
    yaw += i.lookX * seen.degreesPerUnit;
    pitch += i.lookY * seen.degreesPerUnit;
    // The intent is kept as `Move` left it, so the next decision starts from what the hands really
    // did.
    last = i;
    now += 1.0 / 60;
    return i;
  }
  // Seconds until the brain first turns to or fires at an enemy, or -1 within `limit`.
  double ReactsAfter(const std::function<Brain::Observation()>& seen, double limit = 3) {
    // `Frame` has already moved `now` on when the condition is tested, so one frame is taken off
    // again. A reaction in the very first frame therefore gives 0. Walking to a hidden enemy also
    // sets a target, which is why that activity does not count.
    const double from = now;
    while (now - from < limit)
      if (Frame(seen()).target >= 0 && last.activity != Activity::Walking) return now - 1.0 / 60 - from;
    return -1;
  }
};

constexpr double kFrame = 1.0 / 60;

class PersonReacts : public testing::TestWithParam<uint64_t> {};

// The same sight is given to the bare brain first, to show that the delay comes from the person
// and not from the decision. The bounds are the mean reaction with its spread, plus the longest
// hesitation above, and one frame of slack either side for the steps of the clock.
TEST_P(PersonReacts, AfterAQuarterSecondOrAHesitation) {
  auto seen = [] { return With({{"Soldier", At(20, 20), true, 7}}); };
  EXPECT_EQ(Brain::Decide(seen()).activity, Activity::Turning) << "the expert turns at once";
  PersonAtTheControls hands(GetParam());
  const double after = hands.ReactsAfter(seen);
  EXPECT_GE(after, AutopilotPerson::kReactionSeconds - AutopilotPerson::kReactionSpread - kFrame);
  EXPECT_LE(after, AutopilotPerson::kReactionSeconds + AutopilotPerson::kReactionSpread +
                       AutopilotPerson::kHesitationMax + kFrame);
}

// Several seeds, so that the bounds are tried on different draws of the reaction time.
INSTANTIATE_TEST_SUITE_P(Seeds, PersonReacts, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// The two people with one seed step through identical frames, so their times may be compared
// exactly. Over the seeds the times are gathered by frame number, and twelve of them must land on
// more than three different frames.
TEST(AutopilotPerson, TheSameSeedReactsAlikeAndSeedsDiffer) {
  auto seen = [] { return With({{"Soldier", At(-30, 15), true, 7}}); };
  std::map<long, int> afters;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    PersonAtTheControls a(seed), b(seed);
    const double first = a.ReactsAfter(seen);
    EXPECT_EQ(first, b.ReactsAfter(seen)) << "seed " << seed;
    ++afters[std::lround(first * 60)];
  }
  EXPECT_GT(afters.size(), 3u) << "every seed reacted on the same frame";
}

// The enemy goes out of sight twice. After 0.3 s it is still the same sighting and is acted on at
// once; after 2 s it has been forgotten and the reaction time is due again.
TEST(AutopilotPerson, AFlickerOfSightIsNoNewSightingButALongAbsenceIs) {
  PersonAtTheControls hands(3);
  bool visible = true;
  auto seen = [&] { return With({{"Soldier", At(10, 20), visible, 7}}); };
  ASSERT_GT(hands.ReactsAfter(seen), 0.15);
  visible = false;
  for (int f = 0; f < 18; ++f) hands.Frame(seen());  // 0.3 s behind a post
  visible = true;
  EXPECT_LE(hands.ReactsAfter(seen), kFrame) << "a post flicker took a new reaction";
  visible = false;
  for (int f = 0; f < 120; ++f) hands.Frame(seen());  // 2 s gone
  visible = true;
  EXPECT_GE(hands.ReactsAfter(seen), 0.15) << "seen again after long, it reacted at once";
}

// Until it notices the soldier it walks to the marker straight ahead.
Brain::Observation MarkerAhead(Brain::Observation o) {
  o.marker = At(0, 30);
  return o;
}

TEST(AutopilotPerson, TurnsNoFasterThanAThumbAndSpeedsUpFirst) {
  auto seen = [] { return MarkerAhead(With({{"Soldier", At(120, 20), true, 7}})); };
  // The most the view may turn in one frame at the thumb's top speed.
  const float top = AutopilotPerson::kThumbDegreesPerSecond * static_cast<float>(kFrame);
  // Makes sure the limit is really put to the test: if the brain asked for less than this, the
  // checks below would pass without any thumb at all.
  EXPECT_GT(std::fabs(Brain::Decide(seen()).lookX) * 3, top) << "the expert turns faster than the thumb";
  PersonAtTheControls hands(5);
  ASSERT_GT(hands.ReactsAfter(seen), 0);
  const float firstTurn = hands.turned;
  EXPECT_LT(firstTurn, top * 0.5f) << "a thumb at rest reached full speed in one frame";
  float fastest = 0;
  bool arrived = false;
  for (int f = 0; f < 180 && !arrived; ++f) {
    hands.Frame(seen());
    // The sliver above 1 allows for rounding in the float sums.
    EXPECT_LE(hands.turned, top * 1.0001f) << "frame " << f;
    fastest = std::max(fastest, hands.turned);
    // The remainder folds whole turns away, so a yaw of -240 would also count as facing 120.
    arrived = std::fabs(std::remainder(hands.yaw - 120, 360.0f)) < 3;
  }
  EXPECT_GT(fastest, top * 0.95f) << "it never turned at the thumb's speed";
  EXPECT_TRUE(arrived) << "still turning after 3 s; at " << hands.yaw;
}

// Checks the aiming error over time: first past the target in the direction of the swing, then
// back beyond it on the other side, and after two seconds no larger than the tremor.
TEST(AutopilotPerson, ANewTargetIsOvershotAndTheErrorSettles) {
  auto seen = [] { return MarkerAhead(With({{"Soldier", At(60, 20), true, 7}})); };
  PersonAtTheControls hands(2);
  ASSERT_GT(hands.ReactsAfter(seen), 0);
  hands.Frame(seen());
  const float tremor = AutopilotPerson::kTremorDegrees;
  // The swing is 60 degrees, so the least overshoot is 60 times the smallest share. A tenth is
  // allowed for what has settled already, and the tremor may take off some more.
  EXPECT_GE(hands.person.errorYaw(), 60 * AutopilotPerson::kOvershootMin * 0.9f - tremor)
      << "past it, rightward";
  EXPECT_LE(hands.person.errorYaw(), AutopilotPerson::kMaxOvershootDegrees + tremor);
  float swungBack = 0;
  for (int f = 0; f < 120; ++f) {
    hands.Frame(seen());
    swungBack = std::min(swungBack, hands.person.errorYaw());
  }
  EXPECT_LT(swungBack, -tremor) << "the error never swung back past the aim";
  EXPECT_LE(std::fabs(hands.person.errorYaw()), tremor * 1.01f) << "unsettled after 2 s";
  EXPECT_LE(std::fabs(hands.person.errorPitch()), tremor * 1.01f);
}

// The tutorial's hints, followed as a new player would. Every case sees the same field: the
// eye at 1.6 m looking along +Z, a marker or a barrel ahead or to one side.
using Hint = Brain::Hint;
// Anything a row leaves out is expected not to happen, except the looks, which are then not
// checked.
struct TutorialCase {
  const char* name;
  std::function<Brain::Observation()> seen;
  Activity activity;
  bool fire = false, grenade = false, sprint = false, walks = false;
  int lookX = kAny, lookY = kAny;
};
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

// Starts from the armed player, so that the hint and the changes made in `more` are all that
// differ. The throw speed is set here because the arc of a grenade depends on it.
Brain::Observation Hinted(Hint hint, std::function<void(Brain::Observation&)> more = {}) {
  Brain::Observation o = Armed();
  o.hint = hint;
  o.throwSpeed = 14;
  if (more) more(o);
  return o;
}
// The pitch a throw at the barrel `metres` ahead needs.
float LobAt(float metres) { return *Brain::LobPitch({0, 1.6f, 0}, {0, 0.55f, metres}, 14, 9.81f); }
Vector3 Looking(float pitchDegrees) {
  return {0, std::sin(pitchDegrees * kToRadians), std::cos(pitchDegrees * kToRadians)};
}

class AutopilotFollowsTheTutorial : public testing::TestWithParam<TutorialCase> {};

// The cases are decided without a previous intent, so each hint has to be followed from the first
// frame. Walking is checked only as forward or not.
TEST_P(AutopilotFollowsTheTutorial, AsANewPlayerWould) {
  const TutorialCase& c = GetParam();
  Brain::Intent i = Brain::Decide(c.seen());
  EXPECT_EQ(Brain::Name(i.activity), std::string(Brain::Name(c.activity)));
  EXPECT_EQ(i.fire, c.fire) << "fire";
  EXPECT_EQ(i.grenade, c.grenade) << "grenade";
  EXPECT_EQ(i.sprint, c.sprint) << "sprint";
  EXPECT_EQ(i.moveY > 0, c.walks) << "walks";
  if (c.lookX != kAny) {
    EXPECT_EQ(Sign(i.lookX), c.lookX) << "look x " << i.lookX;
  }
  if (c.lookY != kAny) {
    EXPECT_EQ(Sign(i.lookY), c.lookY) << "look y " << i.lookY;
  }
}

// A hint alone is not enough: with no barrel yet, the shooting hint just waits. The barrel is
// fired at when it is in sight and lined up, turned to when it is to one side, and walked toward
// when it is hidden. Sprinting is expected only once the marker is ahead.
const TutorialCase kTutorialCases[] = {
    {"TheSwipeHintIsASwipePastTwo", [] { return Hinted(Hint::Look); }, Activity::Swiping, false, false, false, false, 1},
    {"TheWalkHintWalksToTheMarkerShown",
     [] { return Hinted(Hint::Walk, [](auto& o) { o.marker = Vector3(0, 0, 14); }); }, Activity::Walking, false, false,
     false, true},
    {"TheRunHintRunsToTheMarkerShown",
     [] { return Hinted(Hint::Run, [](auto& o) { o.marker = Vector3(0, 0, 30); }); }, Activity::Walking, false, false,
     true, true},
    {"TheRunHintFacingAwayTurnsBeforeRunning",
     [] { return Hinted(Hint::Run, [](auto& o) { o.marker = Vector3(0, 0, -30); }); }, Activity::Walking, false,
     false, false, false},
    {"TheShootHintFiresAtTheBarrelInTheCrosshair",
     [] { return Hinted(Hint::Shoot, [](auto& o) { o.barrel = At(1, 12), o.barrelInSight = true; }); },
     Activity::Firing, true},
    {"TheShootHintTurnsToABarrelAside",
     [] { return Hinted(Hint::Shoot, [](auto& o) { o.barrel = At(-40, 12), o.barrelInSight = true; }); },
     Activity::Turning, false, false, false, false, -1},
    {"AHiddenBarrelIsWalkedToward",
     [] { return Hinted(Hint::Shoot, [](auto& o) { o.barrel = At(0, 12); }); }, Activity::Walking, false, false,
     false, true},
    {"TheShootHintBeforeItsBarrelWaits", [] { return Hinted(Hint::Shoot); }, Activity::Idle},
    {"TheGrenadeHintLobsWhenTheArcIsRight",
     [] {
       // The view is pitched to the solved angle beforehand, so the grenade can leave in this very
       // decision.
       return Hinted(Hint::Grenade, [](auto& o) {
         o.barrel = Vector3(0, 0.55f, 12), o.barrelInSight = true, o.forward = Looking(LobAt(12));
       });
     },
     Activity::Throwing, false, true},
    {"TheGrenadeHintLevelRaisesTheArcFirst",
     [] {
       // The view is level, below the angle an 18 m throw needs, so it looks up and holds the
       // grenade.
       return Hinted(Hint::Grenade, [](auto& o) { o.barrel = Vector3(0, 0.55f, 18), o.barrelInSight = true; });
     },
     Activity::Throwing, false, false, false, false, 0, 1},
    {"OneGrenadeAtATime",
     [] {
       // The same sight as two cases before, with a grenade already in the air; that alone holds
       // back the second.
       return Hinted(Hint::Grenade, [](auto& o) {
         o.barrel = Vector3(0, 0.55f, 12), o.barrelInSight = true, o.forward = Looking(LobAt(12)),
         o.grenadeInFlight = true;
       });
     },
     Activity::Throwing},
    {"ABarrelOutOfThrowingReachIsWalkedToward",
     [] {
       // At 14 m/s a throw over level ground carries about 14 * 14 / 9.81 = 20 m, so 60 m has to
       // be walked first.
       return Hinted(Hint::Grenade, [](auto& o) { o.barrel = Vector3(0, 0.55f, 60), o.barrelInSight = true; });
     },
     Activity::Walking, false, false, false, true},
    {"TheCompletePanelWaits", [] { return Hinted(Hint::Done); }, Activity::Idle},
};

INSTANTIATE_TEST_SUITE_P(Tutorial, AutopilotFollowsTheTutorial, testing::ValuesIn(kTutorialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Flies the grenade by hand along the returned pitch. The horizontal distance gives the flight
// time, and the height at that time must be the barrel's. Two angles usually reach a point, and
// staying below 45 degrees shows that the lower one was returned.
TEST(AutopilotBrain, TheLobComesDownOnTheBarrel) {
  for (float metres : {6.0f, 12.0f, 18.0f}) {
    const Vector3 from{0, 1.6f, 0}, to{0, 0.55f, metres};
    std::optional<float> pitch = Brain::LobPitch(from, to, 14, 9.81f);
    ASSERT_TRUE(pitch) << metres;
    const float a = *pitch * kToRadians, v = 14;
    const float seconds = metres / (v * std::cos(a));
    EXPECT_NEAR(from.y + v * std::sin(a) * seconds - 0.5f * 9.81f * seconds * seconds, to.y, 1e-3) << metres;
    EXPECT_LT(*pitch, 45) << "the flatter arc";
  }
  // From 1.6 m up at this speed the farthest landing point is about 21.5 m away, so 40 m has no
  // solution and the result is empty.
  EXPECT_FALSE(Brain::LobPitch({0, 1.6f, 0}, {0, 0, 40}, 14, 9.81f)) << "past the farthest throw";
}

// A small world: an eye on a camera that the look axes turn, as the rig's look smoother
// will (3 degrees a frame per unit, yaw only), a player, enemies with a damage component.
class Dummy : public DamageReceiver {
  ENG_COMPONENT(Dummy)
 public:
  float hitPoints = 100;
  // Plain subtraction with no lower limit, so a test can choose exactly how many hits an enemy
  // takes.
  void ApplyDamage(float damage, Transform*, bool) override { hitPoints -= damage; }
  float hitPointsLeft() const override { return hitPoints; }
};

class TurnByMouse : public Component {
  ENG_COMPONENT(TurnByMouse)
 public:
  float yaw = 0;
  // Keeps its own running yaw and writes all three angles from it, so the view stays level and a
  // test can read the heading from `yaw` without unwrapping it.
  void Update() override {
    yaw += Input::GetAxis("Mouse X") * 3;
    transform().SetEulerAngles({0, yaw, 0});
  }
};

}  // namespace

ENG_DEFINE_COMPONENT(Dummy, Component) {}
ENG_DEFINE_COMPONENT(TurnByMouse, Component) {}

namespace {

struct AutopilotWorld : testing::Test {
  TestApp t;
  Autopilot pilot;
  GameObject* camera = nullptr;
  Dummy* player = nullptr;

  // Called by the tests and not from `SetUp`, because one of them needs the world without a camera
  // or a player.
  void Rig() {
    GameObject* p = GameObject::Create("Player");
    p->SetTag("Player");
    p->SetLayer(8);
    player = p->AddComponent<Dummy>();
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetParent(&p->transform(), false);
    camera->transform().SetLocalPosition({0, 1.6f, 0});
    camera->AddComponent<TurnByMouse>();
  }
  // `at` is where the feet stand: the box is 1.8 m high and its centre is raised by half of that.
  // The collider gives the rifle something to hit.
  Dummy* Enemy(const std::string& name, Vector3 at) {
    GameObject* o = GameObject::Create(name);
    o->SetTag("Enemy");
    o->SetLayer(13);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({0.8f, 1.8f, 0.8f});
    box->SetCenter({0, 0.9f, 0});
    return o->AddComponent<Dummy>();
  }
  // The pilot ticks after the app's frame, so what it presses is acted on by the components in the
  // next one. Tests that check a response allow for at least that extra frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      pilot.Tick(t.app().clock().unscaledTime());
    }
  }
};

// The complaint is logged once for as long as the same thing is missing, not once a frame. When
// the camera appears, the next missing piece is named instead, and no input is touched meanwhile.
TEST_F(AutopilotWorld, WithoutACameraOrAPlayerItStandsByAndSaysSoOnce) {
  Frames(60);
  EXPECT_EQ(t.CountLogged("autopilot: scene"), 1);
  EXPECT_TRUE(t.Logged({"has no camera tagged \"MainCamera\"; standing by"}));
  GameObject::Create("Main Camera")->SetTag("MainCamera");
  Frames(60);
  EXPECT_TRUE(t.Logged({"has no object tagged \"Player\""})) << "what is missing now";
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_FALSE(Input::GetButton("Fire"));
}

TEST_F(AutopilotWorld, TurnsToTheEnemyThroughTheMouseAndFires) {
  Rig();
  Enemy("Enemy 3", {-28, 0, 28});  // 45 degrees to the left, 40 m off
  // (-28, 28) is 39.6 m away, which the log rounds to 40. Two frames are enough to start the turn
  // but not to finish 45 degrees, so the trigger must still be free.
  Frames(2);
  EXPECT_LT(Input::GetAxis("Mouse X"), 0) << "turning left";
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_TRUE(t.Logged({"autopilot: turning to Enemy 3 (40 m)"}));
  Frames(120);
  float yaw = camera->GetComponent<TurnByMouse>()->yaw;
  EXPECT_NEAR(yaw, -45, 3) << "facing it";
  EXPECT_TRUE(Input::GetButton("Fire"));
  EXPECT_TRUE(t.Logged({"autopilot: firing at Enemy 3 (40 m)"}));
  // Two seconds of steady fire leave a single line in the log.
  EXPECT_EQ(t.CountLogged("autopilot: firing"), 1) << "one line per change, not per frame";
}

// The same world with a person at the controls.
struct PersonWorld : AutopilotWorld {
  Autopilot person{AutopilotStyle::Person, 3};
  // Ticks only the person. The expert `pilot` inherited from the base stays idle here, or the two
  // would write to the same inputs.
  void PersonFrames(int n) {
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      person.Tick(t.app().clock().unscaledTime());
    }
  }
};

// The same enemy as in the expert's test. After 9 frames the expert has long logged its turn while
// the person must not have noticed yet; 3 seconds later both end in the same place, with one
// degree more allowed for the tremor.
TEST_F(PersonWorld, APersonNoticesTheEnemyAMomentLaterAndStillGetsOnTarget) {
  Rig();
  Enemy("Enemy 3", {-28, 0, 28});
  PersonFrames(9);  // 0.15 s
  EXPECT_TRUE(t.Logged({"autopilot: playing in scene", "as a person"}));
  EXPECT_FALSE(t.Logged({"autopilot: turning to Enemy 3"})) << "it reacted like the expert";
  PersonFrames(180);
  EXPECT_TRUE(t.Logged({"autopilot: turning to Enemy 3 (40 m)"}));
  EXPECT_NEAR(camera->GetComponent<TurnByMouse>()->yaw, -45, 4) << "facing it, give or take the tremor";
  EXPECT_TRUE(t.Logged({"autopilot: firing at Enemy 3 (40 m)"}));
}

TEST_F(AutopilotWorld, AWallHidesAnEnemyAndItWalksThere) {
  Rig();
  Enemy("Enemy 1", {0, 0, 30});
  GameObject* wall = GameObject::Create("Wall");
  // The wall spans 3 m to either side and reaches up to 3 m, so it cuts the line from the eye at
  // 1.6 m to the enemy behind it.
  wall->transform().SetPosition({0, 1, 10});
  wall->AddComponent<BoxCollider>()->SetSize({6, 4, 0.5f});
  Frames(3);
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Joystick Move Y"), 1);
  EXPECT_TRUE(t.Logged({"autopilot: walking to Enemy 1 (30 m)"}));
}

TEST_F(AutopilotWorld, HurtItClicksTheHealthButtonThroughThePointer) {
  Rig();
  player->hitPoints = 100;
  Frames(1);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* button = GameObject::Create("HealthBtn");
  button->transform().SetParent(&canvas->transform(), false);
  button->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
  button->AddComponent<Image>();
  int clicks = 0;
  button->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
  // 30 of 100 points is below the level at which a kit is used, as 0.35 already was in the table
  // above.
  player->hitPoints = 30;
  Frames(30);
  // Health stays at 30 since this button heals nothing, so only the wait after a tap keeps the
  // half second to a single click.
  EXPECT_EQ(clicks, 1) << "a kit, then a tap's wait";
  EXPECT_TRUE(t.Logged({"autopilot: using a first-aid kit"}));
  player->hitPoints = 90;
  Frames(120);
  EXPECT_EQ(clicks, 1) << "healed, no more kits";
}

}  // namespace

namespace {

// A panel with one control under it, as the HUD lays out the revival offer.
int* PanelWithButton(const std::string& panel, const std::string& control) {
  // Static so that the returned pointer and the capture-free listener stay valid after the
  // function returns. There is one counter for all panels: a second call resets it and shares it,
  // so a test can follow one panel at a time.
  static int clicks;
  clicks = 0;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  GameObject* p = GameObject::Create(panel);
  p->transform().SetParent(&canvas->transform(), false);
  p->AddComponent<RectTransform>()->SetSizeDelta({800, 600});
  GameObject* b = GameObject::Create(control);
  b->transform().SetParent(&p->transform(), false);
  b->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick().AddListener([] { ++clicks; });
  return &clicks;
}

// The enemy stays alive in front of the gun the whole time, so it is the panel alone that makes
// the trigger go up.
TEST_F(AutopilotWorld, TheRevivalPanelIsClickedAndTheFightWaits) {
  Rig();
  Enemy("Enemy 2", {0, 0, 20});
  Frames(30);
  ASSERT_TRUE(Input::GetButton("Fire")) << "firing straight ahead";
  int* clicks = PanelWithButton("RevivalObj", "ReviveButton");
  Frames(30);
  EXPECT_EQ(*clicks, 1);
  EXPECT_FALSE(Input::GetButton("Fire")) << "the trigger is let go while the offer is up";
  EXPECT_TRUE(t.Logged({"autopilot: taking the revival offer"}));
}

// An advertisement over the fight: the autopilot closes it as a player would, and the game
// comes back.
TEST_F(AutopilotWorld, AnAdvertisementIsClosedLikeAPlayerClosesIt) {
  ASSERT_TRUE(ad_test::AdsAnswering(t, "grant"));
  Rig();
  Enemy("Enemy 2", {0, 0, 20});
  Frames(30);
  // Waits on the app alone, without ticking the pilot, until there is an interstitial to show.
  ASSERT_TRUE(ad_test::RunUntil(t, 3, [] { return svc::MaxSdk::IsInterstitialReady(*AdIDs::InterstitialAdUnitId); }));
  Adscaller::instance->ShowExitInterstitial();
  Frames(30);
  EXPECT_TRUE(t.Logged({"autopilot: the ad can be closed; closing it"}));
  EXPECT_FALSE(svc::SimulatedAds::Get()->fullScreenOnScreen());
  // The time scale is back at 1, so the game runs on after the ad.
  EXPECT_EQ(Time::timeScale(), 1);
}

// The send-dog button counts only while its picture shows: the tracker's levels switch the
// object on with the picture off.
TEST_F(AutopilotWorld, TheDogIsSentWhenItsButtonShows) {
  Rig();
  int* clicks = PanelWithButton("HUD", "AgressiveDog");
  auto* picture = GameObject::Find("AgressiveDog")->GetComponent<Image>();
  // The object stays active and its button still works; only the picture is off. A pilot that
  // looked for the object alone would tap it in this first second.
  picture->SetEnabled(false);
  Frames(60);
  EXPECT_EQ(*clicks, 0);
  picture->SetEnabled(true);
  Frames(60);
  EXPECT_EQ(*clicks, 1);
  EXPECT_TRUE(t.Logged({"autopilot: sending the dog after the nearest enemy"}));
}

// The panel is watched for a second and a half without a tap, then the permission is given. The
// pilot has to notice the change while the same panel is still up.
TEST_F(AutopilotWorld, AResultPanelIsLeftToTheScriptUnlessAsked) {
  Rig();
  int* clicks = PanelWithButton("SuccessPanel", "Next");
  Frames(90);
  EXPECT_EQ(*clicks, 0);
  EXPECT_TRUE(t.Logged({"autopilot: the result panel is up; waiting"}));
  pilot.SetContinue(true);
  Frames(30);
  EXPECT_EQ(*clicks, 1);
}

TEST_F(AutopilotWorld, AGroupAheadGetsOneGrenadeHeldBriefly) {
  Rig();
  Enemy("Enemy 1", {-2, 0, 15});
  Enemy("Enemy 2", {0, 0, 16});
  Enemy("Enemy 3", {2, 0, 15});
  int held = 0, downs = 0;
  // The 100 frames are about 1.7 seconds, inside the two seconds before another throw is allowed.
  // `held` counts the frames with the button down, about 12, which is 0.2 s at 60 frames a second,
  // and `downs` counts the presses.
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    held += Input::GetButton("Throw Grenade");
    downs += Input::GetButtonDown("Throw Grenade");
  }
  EXPECT_EQ(downs, 1) << "not again within two seconds";
  EXPECT_NEAR(held, 12, 1) << "a fifth of a second";
  EXPECT_TRUE(t.Logged({"autopilot: throwing a grenade at 3 enemies"}));
  EXPECT_FALSE(Input::GetButton("Fire"));
}

}  // namespace

namespace {

// The named inputs into the intent record, as the game's input bindings fill it: the look
// and move axes, the fire button held, the reload and the grenade.
class Fingers : public PlayerInput {
  ENG_COMPONENT(Fingers)
 public:
  // Copies the inputs each frame, so a value is gone from the record as soon as the finger lifts.
  // The press fields take the one-frame "down" inputs and the hold fields the lasting ones.
  void Update() override {
    lookX = Input::GetAxis("Mouse X");
    lookY = Input::GetAxis("Mouse Y");
    moveY = Input::GetAxis("Joystick Move Y");
    fireHold = Input::GetButton("Fire");
    firePress = Input::GetButtonDown("Fire");
    reloadPress = Input::GetButtonDown("Reload");
    grenadeHold = Input::GetButton("Throw Grenade");
  }
};

}  // namespace

ENG_DEFINE_COMPONENT(Fingers, Component) {}

namespace {

// The rig's look smoother and the weapons in place of the stand-in turner: the autopilot
// only moves its fingers, and the enemy falls to the rifle.
struct AutopilotWithTheRig : AutopilotWorld {
  LookSmoother* look = nullptr;
  Weapon* rifle = nullptr;

  // Takes the place of `Rig` with the same tags, layer and eye height, so the pilot finds its
  // player and camera just as before. The look smoother and the weapon set share one input record,
  // the one `Fingers` fills.
  void Build() {
    GameObject* p = GameObject::Create("Player");
    p->SetTag("Player");
    p->SetLayer(8);
    player = p->AddComponent<Dummy>();
    auto* fingers = p->AddComponent<Fingers>();
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetParent(&p->transform(), false);
    camera->transform().SetLocalPosition({0, 1.6f, 0});
    look = camera->AddComponent<LookSmoother>();
    look->body = p;
    look->input = fingers;
    look->sensitivity = 1.5f;
    GameObject* pivot = GameObject::Create("Fpsweapon");
    pivot->transform().SetParent(&camera->transform(), false);
    auto* set = pivot->AddComponent<WeaponSet>();
    set->cameraObj = camera;
    set->input = fingers;
    GameObject* gun = GameObject::Create("AK47");
    gun->transform().SetParent(&pivot->transform(), false);
    rifle = gun->AddComponent<Weapon>();
    rifle->haveWeapon = true;
    // No spread, so the number of hits depends on the aim alone.
    rifle->spread = 0;
    rifle->damage = 25;
    rifle->bulletsPerClip = 3;
    rifle->bulletsLeft = 3;
    rifle->reloadTime = 1;
    // Hits all layers except 8, the player's own, so a shot starting inside the player cannot
    // strike it.
    rifle->hitMask = ~(1 << 8);
    set->weaponOrder.emplace_back(gun);
    // There is only one weapon, at index 0, so index 5 keeps the rifle from being taken for the
    // grenade.
    set->grenadeIndex = 5;
    set->currentWeapon = 0;
  }
};

// 150 points at 25 a round need six hits, and the magazine holds three, so the enemy cannot fall
// without a reload in between. Ten seconds are the limit for the whole fight.
TEST_F(AutopilotWithTheRig, TurnsFiresReloadsAndWins) {
  Build();
  Dummy* enemy = Enemy("Enemy 3", {-14, 0, 14});  // 45 degrees to the left, 20 m off
  enemy->hitPoints = 150;                         // six rounds: a magazine and a reload
  bool down = false;
  for (int i = 0; i < 10 * 60 && !down; ++i) {
    Frames(1);
    down = !enemy->alive();
  }
  EXPECT_TRUE(down) << "the enemy still has " << enemy->hitPoints;
  EXPECT_NEAR(look->yaw, -45, 4) << "the view turned through the look smoother";
  EXPECT_TRUE(t.Logged({"autopilot: turning to Enemy 3 (20 m)"}));
  EXPECT_TRUE(t.Logged({"autopilot: firing at Enemy 3"}));
  EXPECT_TRUE(t.Logged({"autopilot: reloading"}));
}

// A pistol fires once a pull: held down, it would fire one round and no more.
TEST_F(AutopilotWithTheRig, ASemiAutomaticIsFiredPullByPull) {
  Build();
  rifle->semiAuto = true;
  Dummy* enemy = Enemy("Enemy 3", {0, 0, 15});
  // 75 points at 25 a round need all three rounds, so a single wasted shot would leave the enemy
  // standing.
  enemy->hitPoints = 75;  // the whole magazine
  for (int i = 0; i < 90 && enemy->alive(); ++i) Frames(1);
  EXPECT_FALSE(enemy->alive()) << "the enemy still has " << enemy->hitPoints;
}

// The script's look through the same hands: at sensitivity 2 the smoother turns 6 degrees
// a frame per unit, so 20 degrees right and 9 up take four frames, and the view ends there.
TEST_F(AutopilotWithTheRig, AScriptedLookEndsWhereItWasAsked) {
  Build();
  look->sensitivity = 2;
  LevelScript script;
  std::string error;
  // The line reads: at time 0, look 20 degrees right and 9 up.
  ASSERT_TRUE(LevelScript::Parse("0 look 20 9\n", "play.txt", script, error)) << error;
  int moved = 0;
  for (int i = 0; i < 60; ++i) {
    t.Frames(1);
    script.RunDue(t.app().clock().unscaledTime());
    // Counts the frames with any sideways look. 20 degrees at 6 a frame is 3.3, so the fourth
    // frame carries only the rest, and a fifth would mean that the look had overshot or lingered.
    moved += Input::GetAxis("Mouse X") != 0;
  }
  EXPECT_EQ(moved, 4);
  EXPECT_NEAR(look->yaw, 20, 0.05);
  EXPECT_NEAR(look->pitch, 9, 0.05);
}

}  // namespace

namespace {

// The real rig on a floor with a long wall across the way: the enemy behind it is out of
// sight, and the way round the wall's end comes from the navigation mesh of the scene.
// The rig's input record is filled from the named inputs, as the game's bindings do.
struct AutopilotWalksTheMap : testing::Test {
  TestApp t;
  rig_test::Rig rig;
  Autopilot pilot;
  Dummy* enemy = nullptr;

  // The floor's top lies at height 0 and the wall reaches from -8 to 8 along x. Player and enemy
  // stand on opposite sides of it, a straight walk apart. The rig brings no ground of its own, as
  // the floor is already there.
  void SetUp() override {
    rig_test::Block("Floor", {0, -0.5f, 0}, {40, 1, 40});
    rig_test::Block("Wall", {0, 1.5f, 0}, {16, 3, 1});
    rig_test::RigOptions o;
    o.ground = false;
    o.spawn = {1, 0.05f, -8};
    rig = rig_test::BuildRig(o);
    GameObject* e = GameObject::Create("Enemy 1");
    e->SetTag("Enemy");
    e->SetLayer(13);
    e->transform().SetPosition({0, 0, 9});
    enemy = e->AddComponent<Dummy>();
    // The mesh is rebuilt only after the blocks have been placed, so that it knows the wall and
    // leads round its end.
    if (auto* nav = Application::Find<NavModule>()) nav->Rebuild();
  }
  // The inputs are copied after the pilot's tick, so the rig moves on them in the next frame.
  void Frame() {
    t.Frames(1);
    pilot.Tick(t.app().clock().unscaledTime());
    PlayerInput& in = *rig.input;
    in.lookX = Input::GetAxis("Mouse X");
    in.lookY = Input::GetAxis("Mouse Y");
    in.moveX = Input::GetAxis("Joystick Move X");
    in.moveY = Input::GetAxis("Joystick Move Y");
    in.jumpPress = Input::GetButtonDown("Jump");
    in.fireHold = Input::GetButton("Fire");
  }
  // Frames until the autopilot turns to or fires at the enemy, or `seconds` of game time.
  bool UntilInSight(double seconds) {
    // Turning and firing are chosen only for an enemy in sight, so either one means that the wall
    // no longer hides it. Walking toward a hidden enemy goes on counting down the time.
    for (int i = 0; i < seconds * 60; ++i) {
      Frame();
      Activity a = pilot.intent().activity;
      if (a == Activity::Turning || a == Activity::Firing) return true;
    }
    return false;
  }
};

TEST_F(AutopilotWalksTheMap, WalksRoundAWallIntoSightOfTheEnemy) {
  // Without a mesh the walk would end at the wall and the test would fail for a reason that has
  // nothing to do with the pilot.
  ASSERT_TRUE(Application::Find<NavModule>() && Application::Find<NavModule>()->mesh()) << "a mesh to walk";
  ASSERT_TRUE(UntilInSight(30)) << "still at " << rig.player->transform().position().x << ", "
                                << rig.player->transform().position().z;
  Vector3 at = rig.player->transform().position();
  // The wall ends at 8. Half a metre is allowed because the enemy can come into view just before
  // the corner is passed.
  EXPECT_GT(std::fabs(at.x), 7.5f) << "round the wall's end";
  EXPECT_TRUE(t.Logged({"autopilot: walking to Enemy 1"}));
}

TEST_F(AutopilotWalksTheMap, WalkingIntoTheWallItStepsAsideAndJumps) {
  // The same wall with no mesh to plan on: it walks straight at the wall and gets stuck.
  Application::Find<NavModule>()->SetMesh(nullptr);
  // Added up over eight seconds, as the jump is a one-frame press and a check at the end would
  // miss it.
  int jumps = 0;
  for (int i = 0; i < 8 * 60; ++i) {
    Frame();
    jumps += rig.input->jumpPress;
  }
  EXPECT_TRUE(t.Logged({"autopilot: stuck; stepping"}));
  EXPECT_GT(jumps, 0);
  // The wall is centred on z = 0 and is 3 m high, so the jumps must not have carried the player
  // over it.
  EXPECT_LT(rig.player->transform().position().z, 0) << "still this side of the wall";
}

}  // namespace

namespace {

// The HUD and the panels under their names in the scenes, with buttons that count their
// clicks: the autopilot finds them by name and clicks through the pointer.
struct AutopilotOnTheHud : AutopilotWorld {
  GameObject* canvas = nullptr;
  // Counts by control name, so a test can tell which of two buttons on one panel was tapped. A
  // control that was not tapped reads as 0.
  std::map<std::string, int> clicks;

  // Here the rig is part of the set-up, as all of these tests need a player. The canvas comes
  // after it, ready for the controls each test adds.
  void SetUp() override {
    Rig();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
  }
  // Without a parent the box goes straight on the canvas; otherwise its position is relative to
  // that parent.
  GameObject* Box(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&(parent ? parent : canvas)->transform(), false);
    auto* r = o->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(at);
    o->AddComponent<Image>();
    return o;
  }
  GameObject* Control(const std::string& name, GameObject* parent, Vector2 at, Vector2 size = {120, 120}) {
    GameObject* o = Box(name, parent, at, size);
    // The name is captured by value because the listener outlives the call that created it.
    o->AddComponent<Button>()->onClick().AddListener([this, name] { ++clicks[name]; });
    return o;
  }
  GameObject* Label(const std::string& name, const std::string& shown, Vector2 at) {
    GameObject* o = Box(name, nullptr, at, {80, 40});
    o->AddComponent<Text>()->SetText(shown);
    return o;
  }
};

TEST_F(AutopilotOnTheHud, TheLastKitUsedTheCounterGivesWayAndItStopsTapping) {
  Control("HealthBtn", nullptr, {-300, 0});
  // The counter still exists and reads "0", but it is switched off and the video offer shows in
  // its place. With a health of 20 the pilot wants a kit throughout these three seconds, so the
  // missing taps come from knowing that there are none.
  Label("KitCount", "0", {-300, 80})->SetActive(false);
  Box("VideoAdHealth", nullptr, {-300, 80}, {70, 50});
  Frames(1);
  player->hitPoints = 20;
  Frames(180);
  EXPECT_EQ(clicks["HealthBtn"], 0) << "no kits left";
}

// The counterpart of the test before: with the counter visible and reading 3, the same health
// leads to a tap.
TEST_F(AutopilotOnTheHud, TheKitCounterAsTheScenesNameItAllowsAKit) {
  Control("HealthBtn", nullptr, {-300, 0});
  Label("KitCount", "3", {-300, 80});
  Frames(1);
  player->hitPoints = 20;
  Frames(30);
  EXPECT_EQ(clicks["HealthBtn"], 1);
}

TEST_F(AutopilotOnTheHud, OutOfAmmunitionItTakesTheRestockNotTheClose) {
  GameObject* panel = Box("ReloadGunPanel", nullptr, {0, 0}, {900, 420});
  // The close button is created first, so a pilot that took the first button on the panel would
  // tap the wrong one.
  Control("Close", panel, {400, 160}, {80, 80});
  Control("WatchVideo", panel, {0, -20}, {620, 100});
  Frames(5 * 60);
  EXPECT_EQ(clicks["WatchVideo"], 1) << "once: the video plays under the panel a while";
  EXPECT_EQ(clicks["Close"], 0);
  EXPECT_TRUE(t.Logged({"autopilot: out of ammunition; taking the restock"}));
}

TEST_F(AutopilotOnTheHud, ThreeInSightCallAirSupportOnceALevel) {
  // The enemies stand about 8 m apart, too spread out for a grenade, so the three in sight lead to
  // the air support call.
  Control("AirSupportBtn", nullptr, {400, 100});
  Enemy("Enemy 1", {-8, 0, 20});
  Enemy("Enemy 2", {0, 0, 22});
  Enemy("Enemy 3", {8, 0, 20});
  Frames(5 * 60);
  EXPECT_EQ(clicks["AirSupportBtn"], 1) << "the button stays up here; the call is still once";
  EXPECT_TRUE(t.Logged({"autopilot: 3 enemies in sight"}));
}

TEST_F(AutopilotOnTheHud, TwoInSightAndOneBehindAWallCallNoAirSupport) {
  Control("AirSupportBtn", nullptr, {400, 100});
  Enemy("Enemy 1", {-8, 0, 20});
  Enemy("Enemy 2", {0, 0, 22});
  Enemy("Enemy 3", {0, 0, -30});
  // Facing away does not count as hidden: an enemy behind the player can still be chosen and
  // turned to. It is this wall that takes the third one out of the count.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1, -10});
  wall->AddComponent<BoxCollider>()->SetSize({6, 4, 0.5f});
  Frames(3 * 60);
  EXPECT_EQ(clicks["AirSupportBtn"], 0);
}

// The revival panel by the scenes' name and by the older one; taken once, as a video plays
// over it while the panel stays up.
struct RevivalNamed : AutopilotOnTheHud, testing::WithParamInterface<std::string> {};

// The panel never goes away here and the click changes nothing, so over five seconds the single
// tap shows that the pilot remembers having taken the offer.
TEST_P(RevivalNamed, IsTakenOnceWhileItStaysUp) {
  GameObject* panel = Box(GetParam(), nullptr, {0, 0}, {800, 600});
  Control("Revive", panel, {0, -150}, {620, 110});
  Frames(5 * 60);
  EXPECT_EQ(clicks["Revive"], 1);
}

INSTANTIATE_TEST_SUITE_P(Autopilot, RevivalNamed, testing::Values("RevivalPanel", "RevivalObj"));

}  // namespace
