// Automatic fire on its own: what it engages (body parts, never a companion's), holding and
// letting go of the trigger, and a switch turned off mid-burst.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kit/fps/PlayerInput.h"
#include "kit/weapons/AutoTrigger.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A null tag leaves the part with the tag it was created with.
struct TargetCase {
  const char* name;
  const char* tag;
  const char* rootChild;  // a second child of the hit's root, when not null
  bool engages;
};

struct Engages : ::testing::TestWithParam<TargetCase> {};

// Builds Character > Spine > Head and asks about the Head, so the tag is read from the part that
// was hit, while the sign of a companion sits two levels up, beside the Spine. Engages has to
// climb to the root to find it.
TEST_P(Engages, BodiesOfEnemiesOnly) {
  const TargetCase& c = GetParam();
  TestApp t;
  GameObject* root = GameObject::Create("Character");
  GameObject* body = GameObject::Create("Spine");
  body->transform().SetParent(&root->transform(), false);
  GameObject* part = GameObject::Create("Head");
  part->transform().SetParent(&body->transform(), false);
  if (c.tag) part->SetTag(c.tag);
  if (c.rootChild) GameObject::Create(c.rootChild)->transform().SetParent(&root->transform(), false);
  EXPECT_EQ(AutoTrigger::Engages(*part), c.engages);
}

// "CompanionFlesh" and "SoldierWithAGun" have the same tree shape and both carry an engaging tag.
// The name of the root's extra child decides, so having a second child is no bar in itself.
INSTANTIATE_TEST_SUITE_P(Cases, Engages,
                         ::testing::ValuesIn(std::vector<TargetCase>{
                             {"Flesh", "Flesh", nullptr, true},
                             {"HitBox", "HitBox", nullptr, true},
                             {"Untagged", nullptr, nullptr, false},
                             {"AWall", "Wall", nullptr, false},
                             {"CompanionFlesh", "Flesh", "companion", false},
                             {"SoldierWithAGun", "HitBox", "Gun", true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoTrigger, HoldsWhileOnTargetAndLetsGoOffItOrWhenSwitchedOff) {
  TestApp t;
  GameObject* enemy = GameObject::Create("Soldier");
  enemy->SetTag("Flesh");
  GameObject* wall = GameObject::Create("Wall");
  PlayerInput& in = *GameObject::Create("Player")->AddComponent<PlayerInput>();
  AutoTrigger trigger;
  // Aim returns true just on the call that starts the firing; later calls on target return false
  // but keep both input flags up.
  EXPECT_TRUE(trigger.Aim(in, enemy)) << "starts";
  EXPECT_TRUE(in.firePress && in.fireHold);
  EXPECT_FALSE(trigger.Aim(in, enemy)) << "goes on";
  EXPECT_TRUE(in.firePress) << "pressed again each frame";
  // The wall has no engaging tag, so aiming at it clears both flags and ends the burst.
  trigger.Aim(in, wall);
  EXPECT_FALSE(in.firePress || in.fireHold);
  EXPECT_FALSE(trigger.firing());
  trigger.Aim(in, enemy);
  // The input is passed along because the trigger has to take back the flags it raised there;
  // turning itself off would not lower them.
  trigger.Switch(false, &in);
  EXPECT_FALSE(in.firePress || in.fireHold) << "switched off mid-burst, it lets go";
  EXPECT_FALSE(trigger.firing());
  EXPECT_FALSE(trigger.on());

  // The trigger is off and not firing by now, so the flag raised here is not its own. Switch must
  // look at whether it was firing before it clears anything.
  in.fireHold = true;  // the player's own finger
  trigger.Switch(false, &in);
  EXPECT_TRUE(in.fireHold) << "a trigger it does not hold is not its to release";
}

}  // namespace
