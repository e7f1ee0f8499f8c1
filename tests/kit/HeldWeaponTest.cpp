// The weapon in hand on its own: the set's current entry, an entry looked up before the set
// has done so, an index outside the order, a weapon destroyed under it, and how often a
// missing set is looked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "kit/weapons/HeldWeapon.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

struct Arms {
  TestApp t;
  WeaponSet* set = nullptr;
  std::vector<Weapon*> weapons;
  Arms() {
    GameObject* holder = GameObject::Create("Fpsweapon");
    set = holder->AddComponent<WeaponSet>();
    for (const char* name : {"Knife", "Rifle", "Pistol"}) {
      GameObject* o = GameObject::Create(name);
      o->transform().SetParent(&holder->transform(), false);
      weapons.push_back(o->AddComponent<Weapon>());
      set->weaponOrder.emplace_back(o);
    }
  }
};

TEST(HeldWeapon, FollowsTheSetsEntryAndForgetsADestroyedWeapon) {
  Arms a;
  HeldWeapon held;
  a.set->currentWeapon = 1;
  held.Refresh(*a.set);
  EXPECT_EQ(held.current(), a.weapons[1]) << "found through the entry, before or after the set's own look-up";
  a.set->currentWeapon = 7;
  held.Refresh(*a.set);
  EXPECT_EQ(held.current(), a.weapons[1]) << "an index outside the order changes nothing";
  a.set->currentWeapon = 2;
  held.Refresh(*a.set);
  ASSERT_EQ(held.current(), a.weapons[2]);
  GameObject::Destroy(&a.weapons[2]->gameObject());
  a.t.Frames(1);
  EXPECT_EQ(held.current(), nullptr);
  EXPECT_EQ(held.weapon, nullptr) << "forgotten, not left dangling";
}

struct SearchCase {
  const char* name;
  std::vector<int64_t> frames;
  std::string due;  // 'y' a look on that frame, 'n' none
};

struct Search : ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, LooksEveryThirtyFrames) {
  const SearchCase& c = GetParam();
  HeldWeapon held;
  std::string due;
  for (int64_t f : c.frames) due += held.SearchDue(f) ? 'y' : 'n';
  EXPECT_EQ(due, c.due);
}

INSTANTIATE_TEST_SUITE_P(Cases, Search,
                         ::testing::ValuesIn(std::vector<SearchCase>{
                             {"FirstFrame", {0}, "y"},
                             {"EveryFrame", {0, 1, 29, 30, 31, 59, 60}, "ynnynny"},
                             {"LateStart", {100, 101, 129, 130}, "ynny"},
                             {"SkippedFrames", {0, 45, 74, 75}, "yyny"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
