/*
 * Checks timed bombing of enemy targets and the text that shows the ammunition of the weapon in
 * hand, both on small scenes built by hand. In the first test damage arrives through ApplyDamage,
 * so the soldiers' hit points tell who was bombed. In the second the weapon's fields are changed
 * directly and the text is read after the next frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/weapons/AirStrike.h"
#include "kit/weapons/AmmoReadout.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

class Soldier : public DamageReceiver {
  ENG_COMPONENT(Soldier)
 public:
  float hp = 100;
  // Hit points may drop below zero, so the tests ask for zero or less.
  void ApplyDamage(float damage, Transform*, bool) override { hp -= damage; }
  float hitPointsLeft() const override { return hp; }
};
ENG_DEFINE_COMPONENT(Soldier, Component) {}

// The strike is handed no list of targets; it has to find these soldiers in the scene by itself.
Soldier* MakeSoldier(const char* name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->SetTag("Enemy");
  o->transform().SetPosition(at);
  o->AddComponent<BoxCollider>();
  return o->AddComponent<Soldier>();
}

TEST(AirStrike, BombsTheNearestLivingTargetsInTurnOnlyWhileOn) {
  TestApp t;
  Soldier* near = MakeSoldier("Near", {10, 0, 0});
  Soldier* far = MakeSoldier("Far", {60, 0, 0});
  GameObject* jets = GameObject::Create("jets");
  auto* strike = jets->AddComponent<AirStrike>();
  strike->firstDelay = 1;
  strike->interval = 2;
  jets->SetActive(false);
  // Five seconds switched off must not use up the first delay.
  t.Advance(5);
  EXPECT_EQ(strike->bombsDropped(), 0) << "the aircraft are not called yet";

  jets->SetActive(true);
  t.Advance(1.1);
  EXPECT_EQ(strike->bombsDropped(), 1);
  EXPECT_LE(near->hp, 0) << "the nearest soldier is bombed first";
  EXPECT_EQ(far->hp, 100);
  // Drops fall due 1 s after switching on and every 2 s from then: one by 1.1 s, two by 3.1 s, and
  // still two at 7.1 s with nobody left alive.
  t.Advance(2);
  EXPECT_EQ(strike->bombsDropped(), 2) << "then the next living one";
  EXPECT_LE(far->hp, 0);
  t.Advance(4);
  EXPECT_EQ(strike->bombsDropped(), 2) << "no living target, no bomb";
  jets->SetActive(false);
}

TEST(AmmoReadout, ShowsMagazineAndReserveOfTheWeaponInHandAndNothingForABlade) {
  TestApp t;
  GameObject* pivot = GameObject::Create("Fpsweapon");
  auto* set = pivot->AddComponent<WeaponSet>();
  GameObject* rifle = GameObject::Create("AK47");
  rifle->transform().SetParent(&pivot->transform(), false);
  Weapon* w = rifle->AddComponent<Weapon>();
  w->haveWeapon = true;
  w->bulletsLeft = 30;
  w->ammo = 90;
  GameObject* knife = GameObject::Create("Knife");
  knife->transform().SetParent(&pivot->transform(), false);
  Weapon* blade = knife->AddComponent<Weapon>();
  blade->meleeSwingDelay = 0.5f;
  blade->haveWeapon = true;
  set->weaponOrder = {Ref<GameObject>(rifle), Ref<GameObject>(knife)};
  set->currentWeapon = 0;
  GameObject* label = GameObject::Create("AmmoText");
  auto* text = label->AddComponent<Text>();
  label->AddComponent<AmmoReadout>()->weaponSet = set;
  t.Frames(3);
  EXPECT_EQ(text->text(), "30 / 90");
  w->bulletsLeft = 29;
  t.Frames(1);
  EXPECT_EQ(text->text(), "29 / 90");
  set->SelectWeapon(1);
  // The switch time keeps its default here, so it is waited out before the blade counts as in
  // hand.
  t.Advance(set->switchTime + 0.1);
  EXPECT_EQ(text->text(), "");
}

}  // namespace
