// The use button's rules on their own: busy hands, a quick use against a press that only
// looks, the gap between orders to followers, the reticle a pickup shows, and a reach that
// sees pickups through the triggers in front of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "kit/weapons/AmmoPickup.h"
#include "kit/weapons/UseAction.h"
#include "kit/weapons/WeaponPickup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Hands = UseAction::Hands;
using Pickup = UseAction::Pickup;

namespace {

// Checks the decisions behind the use button apart from the player who presses it. Busy, Inspect
// and Reach are asked without a UseAction object and judge only what they are passed. Press,
// Release, Used and FollowersSent leave times and a collider in the object, which QuickUse and
// MaySendFollowers then compare with the current time. The reticle comes in two stages: Inspect
// describes the object aimed at as a Pickup, and SpriteFor turns such a description into a sprite
// name.
struct BusyCase {
  const char* name;
  Hands hands;
  float now;
  bool busy;
};

struct Busy : ::testing::TestWithParam<BusyCase> {};

TEST_P(Busy, ReloadsSwitchesCarryingAndSprintsKeepTheHandsOff) {
  const BusyCase& c = GetParam();
  EXPECT_EQ(UseAction::Busy(c.hands, c.now), c.busy);
}

// Takes a pointer to a member, so a table row can name the one flag it raises while the others
// keep their defaults.
Hands With(bool Hands::*flag) {
  Hands h;
  h.*flag = true;
  return h;
}

Hands SprintEnded(float at) {
  Hands h;
  h.sprintStoppedAt = at;
  return h;
}

// All rows are asked at time 5. A sprint that ended at 4.7 is 0.3 s old and still keeps the hands
// busy; one that ended at 4.5 is 0.5 s old and no longer does.
INSTANTIATE_TEST_SUITE_P(Cases, Busy,
                         ::testing::ValuesIn(std::vector<BusyCase>{
                             {"Free", Hands{}, 5, false},
                             {"Reloading", With(&Hands::reloading), 5, true},
                             {"Switching", With(&Hands::switching), 5, true},
                             {"LastShellOfAReload", With(&Hands::lastReload), 5, true},
                             {"CarryingSomething", With(&Hands::holdingObject), 5, true},
                             {"Running", With(&Hands::running), 5, true},
                             {"JustStoppedSprinting", SprintEnded(4.7f), 5, true},
                             {"StoppedSprintingAWhileAgo", SprintEnded(4.5f), 5, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct TapCase {
  const char* name;
  float pressed, released, now;
  bool sameCollider;
  bool quick;
};

struct QuickUse : ::testing::TestWithParam<TapCase> {};

// Each row presses on the crate's collider, releases, then asks with that collider or a different
// one. Aim may move between press and use, so the collider has to match as well as the times.
TEST_P(QuickUse, IsATapOnTheSameThingJustNow) {
  const TapCase& c = GetParam();
  TestApp t;
  GameObject* crate = GameObject::Create("Crate");
  auto* pressedOn = crate->AddComponent<BoxCollider>();
  auto* other = GameObject::Create("Other")->AddComponent<BoxCollider>();
  UseAction use;
  use.Press(c.pressed, pressedOn);
  use.Release(c.released);
  EXPECT_EQ(use.QuickUse(c.now, c.sameCollider ? pressedOn : other), c.quick);
}

// Two spans count: press to release, and release to now. Tap has 0.1 s of each. HeldTooLong was
// let go only 0.01 s ago but held for 0.45 s, and TappedAWhileAgo was a short press let go 0.4 s
// ago. In StillHeld the release at 9 is older than the press at 10, so it belongs to an earlier
// press and must not count.
INSTANTIATE_TEST_SUITE_P(Cases, QuickUse,
                         ::testing::ValuesIn(std::vector<TapCase>{
                             {"Tap", 10, 10.1f, 10.2f, true, true},
                             {"OnSomethingElse", 10, 10.1f, 10.2f, false, false},
                             {"HeldTooLong", 10, 10.45f, 10.46f, true, false},
                             {"TappedAWhileAgo", 10, 10.1f, 10.5f, true, false},
                             {"StillHeld", 10, 9, 10.1f, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UseAction, AUseEndsThePressAndFollowersWaitHalfASecond) {
  UseAction use;
  use.Press(10, nullptr);
  use.Release(10.1f);
  // A press on nothing is matched by asking with nothing, so a null collider is a valid value
  // here.
  ASSERT_TRUE(use.QuickUse(10.2f, nullptr));
  // Asking doesn't use up the tap; the caller has to report the use, or the same question at 10.2
  // would be answered with yes again.
  use.Used();
  EXPECT_FALSE(use.QuickUse(10.2f, nullptr)) << "one tap, one use";

  // With no order sent yet there is nothing to wait for. After one at 10 the gap must be longer
  // than half a second: exactly 10.5 is still refused.
  EXPECT_TRUE(use.MaySendFollowers(10));
  use.FollowersSent(10);
  EXPECT_FALSE(use.MaySendFollowers(10.5f));
  EXPECT_TRUE(use.MaySendFollowers(10.51f));
}

// Plain values only, so the table is built without strings the optimiser second-guesses.
struct SpriteCase {
  const char* name;
  bool weapon, givesNothing, handsFull;
  const char* own;  // the pickup's own reticle, or ""
  bool swapSprites;
  const char* sprite;
};

struct Sprite : ::testing::TestWithParam<SpriteCase> {};

// The three fallback names are set on the UseAction and differ from the pickups' own, so the
// result shows which rule chose it.
TEST_P(Sprite, SaysWhatTheUseButtonWouldDo) {
  const SpriteCase& c = GetParam();
  UseAction use;
  use.pickupSprite = "hand", use.swapSprite = "swap", use.noPickupSprite = "no";
  use.swapSprites = c.swapSprites;
  Pickup pickup;
  pickup.weapon = c.weapon;
  pickup.givesNothing = c.givesNothing;
  pickup.handsFull = c.handsFull;
  pickup.sprite = c.own;
  EXPECT_EQ(use.SpriteFor(pickup), c.sprite);
}

// The rows fix an order of precedence. A weapon that gives nothing shows "no" even with full
// hands. Next, full hands show "swap", but only for a weapon and only with swapSprites on.
// Otherwise the pickup's own sprite is used, and "hand" where it has none.
INSTANTIATE_TEST_SUITE_P(Cases, Sprite,
                         ::testing::Values(
                             SpriteCase{"AnyUsable", false, false, false, "", true, "hand"},
                             SpriteCase{"OwnSprite", false, false, false, "medkit", true, "medkit"},
                             SpriteCase{"Weapon", true, false, false, "rifle", true, "rifle"},
                             SpriteCase{"WeaponWithoutSprite", true, false, false, "", true, "hand"},
                             SpriteCase{"WeaponHeldThatStays", true, true, true, "rifle", true, "no"},
                             SpriteCase{"WeaponWithHandsFull", true, false, true, "rifle", true, "swap"},
                             SpriteCase{"HandsFullWithoutSwapSprite", true, false, true, "rifle", false, "rifle"},
                             SpriteCase{"HandsFullIsOnlyForWeapons", false, false, true, "ammo", true, "ammo"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UseAction, InspectTellsAWeaponPickupFromAnAmmunitionOne) {
  TestApp t;
  GameObject* rack = GameObject::Create("Rack");
  rack->AddComponent<WeaponPickup>()->weaponPickupReticle = "rifle";
  GameObject* part = GameObject::Create("Barrel");
  // The aim usually meets a child's collider, while the pickup component sits on the parent, so
  // Inspect has to look upwards from the part it is given.
  part->transform().SetParent(&rack->transform(), false);
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<AmmoPickup>()->ammoPickupReticle = "ammo";
  t.Frames(1);
  const Pickup gun = UseAction::Inspect(*part, nullptr);
  EXPECT_TRUE(gun.weapon) << "found above the part aimed at";
  EXPECT_FALSE(gun.givesNothing);
  EXPECT_FALSE(gun.handsFull);
  EXPECT_EQ(gun.sprite, "rifle");
  const Pickup ammo = UseAction::Inspect(*box, nullptr);
  EXPECT_FALSE(ammo.weapon);
  EXPECT_EQ(ammo.sprite, "ammo");
  // An object that is no pickup is a normal input and gives a description without a sprite.
  EXPECT_EQ(UseAction::Inspect(*GameObject::Create("Rock"), nullptr).sprite, "");
}

struct ReachCase {
  const char* name;
  bool fogTrigger, usable, wall;
  const char* found;  // nullptr: nothing in reach
};

struct Reach : ::testing::TestWithParam<ReachCase> {};

// Lines up thin boxes along +z, all nearer than the 2.1 m reach, so a row's result depends on what
// each box is and not on its distance.
TEST_P(Reach, SeesSolidsAndPickupsThroughOtherTriggers) {
  const ReachCase& c = GetParam();
  TestApp t;
  auto box = [](const char* name, float z, bool trigger, const char* tag) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({0, 0, z});
    auto* col = o->AddComponent<BoxCollider>();
    col->SetSize({1, 1, 0.2f});
    col->SetTrigger(trigger);
    // Without a tag the object keeps its default one, which is how a trigger that can't be used is
    // made.
    if (tag) o->SetTag(tag);
  };
  if (c.fogTrigger) box("Zone", 0.6f, true, nullptr);
  if (c.wall) box("Wall", 1.2f, false, nullptr);
  // The medkit is present in every row and is always a trigger; only its tag decides whether the
  // reach may stop at it.
  box("Medkit", 1.6f, true, c.usable ? "Usable" : nullptr);
  t.Frames(1);
  RaycastHit hit;
  const bool found = UseAction::Reach({0, 0, 0}, {0, 0, 1}, 2.1f, Physics::kAllLayers, hit);
  // Ends the test when the answer is wrong, so the hit is read only after a reach that found
  // something.
  ASSERT_EQ(found, c.found != nullptr);
  if (found) {
    EXPECT_EQ(hit.gameObject->name(), c.found);
  }
}

// The zone at 0.6 is passed over because it is an untagged trigger, which lets the reach go on to
// the medkit at 1.6. A solid wall at 1.2 ends it first, so pickups can't be taken through walls.
// When both boxes are untagged triggers, the reach finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Reach,
                         ::testing::ValuesIn(std::vector<ReachCase>{
                             {"Pickup", false, true, false, "Medkit"},
                             {"PickupBehindAZone", true, true, false, "Medkit"},
                             {"WallInFront", true, true, true, "Wall"},
                             {"OnlyTriggersThatAreNotUsable", true, false, false, nullptr},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
