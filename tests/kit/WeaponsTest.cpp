/*
 * Exercises the weapon kit end to end: shooting, melee, reloading, switching, grenades,
 * explosives, pickups and the clamping of bad numbers. The main fixture builds a small player,
 * camera and weapon set in a simulated app, and a test adjusts the weapons, lets them start, then
 * drives them through the shared input record or by direct calls. Results are read back from a
 * target that records its damage, a listener that counts callbacks, the live effects, the recorded
 * audio and the log. Time moves when a test runs frames, so many checks sit just before and just
 * after a deadline. A second fixture repeats the shot and the throw on the full player rig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/fps/PlayerInput.h"
#include "kit/weapons/AmmoPickup.h"
#include "kit/weapons/Explosive.h"
#include "kit/weapons/ThrownGrenade.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponListener.h"
#include "kit/weapons/WeaponPickup.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/kit/RigFixture.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Something to shoot at: it keeps what hurt it.
class Dummy : public DamageReceiver {
  ENG_COMPONENT(Dummy)
 public:
  float hp = 100;
  int hits = 0;
  bool lastMelee = false;
  Transform* lastAttacker = nullptr;
  void ApplyDamage(float damage, Transform* attacker, bool melee) override {
    // The check comes before the subtraction, so the hit that takes hp below zero still counts,
    // while later ones leave every field as it was.
    if (hp <= 0) return;
    hp -= damage;
    ++hits;
    lastMelee = melee;
    lastAttacker = attacker;
  }
  float hitPointsLeft() const override { return hp; }
};
ENG_DEFINE_COMPONENT(Dummy, Component) {}

struct Listener : WeaponListener {
  int started = 0, ended = 0, thrown = 0;
  float lastReloadTime = 0;
  void ReloadStarted(float reloadTime) override {
    ++started;
    lastReloadTime = reloadTime;
  }
  void ReloadEnded() override { ++ended; }
  void GrenadeThrowStarted() override { ++thrown; }
};

// Entries of the test set's weaponOrder.
enum Slot { kKnife = 0, kRifle = 1, kShotgun = 2, kPistol = 3, kGrenades = 4 };

// A fixed step of a sixtieth of a second makes timing repeatable: 6 frames are 0.1 s, 30 are half
// a second.
ApplicationOptions Frames60() {
  ApplicationOptions o;
  o.frameDelta = 1.0 / 60.0;
  return o;
}

// The player's side of the rig, cut down to what the weapons touch: the player with its
// intent record, the camera at eye height looking along +z, and the weapon set under it.
class WeaponsTest : public ::testing::Test {
 protected:
  Listener listener;  // outlives the run, which tells it of reloads ending at teardown
  // Members are destroyed in reverse order of declaration, so keeping this below listener is what
  // makes the listener outlive the app.
  TestApp t{Frames60()};
  PlayerInput* input = nullptr;
  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  WeaponSet* set = nullptr;
  std::vector<Weapon*> weapons;

  // Builds the scene but runs no frame, so a test can still change any weapon's numbers before
  // Ready or Hold lets them start.
  void SetUp() override {
    // Effects are held statically, outside the app, so what an earlier test left behind has to be
    // cleared before this one looks.
    Effects::Clear();
    player = GameObject::Create("Player");
    player->SetTag("Player");
    // The same layer is given to the body that ShotHurtsWhatItHitsAndSaysSo puts in front of the
    // eye, which shots have to pass.
    player->SetLayer(8);
    input = player->AddComponent<PlayerInput>();
    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1.6f, 0});
    GameObject* pivot = GameObject::Create("Fpsweapon");
    pivot->transform().SetParent(&camera->transform(), false);
    set = pivot->AddComponent<WeaponSet>();
    set->cameraObj = camera;
    set->grenadeIndex = kGrenades;
    set->switchTime = 0.4f;
    set->SetListener(&listener);
    // The order must match Slot: the loop below fills weaponOrder and weapons together, so one
    // index finds the same weapon in both.
    const char* names[] = {"Knife", "AK47", "Shotgun", "Pistol", "Grenades"};
    for (const char* name : names) {
      GameObject* o = GameObject::Create(name);
      o->transform().SetParent(&pivot->transform(), false);
      Weapon* w = o->AddComponent<Weapon>();
      // With no spread a shot goes straight down the camera's axis, so a target placed on it is
      // hit every time.
      w->spread = 0;
      w->reloadTime = 1.0f;
      set->weaponOrder.emplace_back(o);
      weapons.push_back(w);
    }
    // A swing delay above zero is what makes this a melee weapon; its swings are spaced by it and
    // it does not run out of ammunition.
    weapons[kKnife]->meleeSwingDelay = 0.5f;
    weapons[kKnife]->meleeRange = 2;
    weapons[kKnife]->damage = 40;
    weapons[kShotgun]->bulletsPerClip = 6;
    weapons[kShotgun]->bulletsLeft = 6;
    weapons[kShotgun]->projectileCount = 8;
    weapons[kShotgun]->damage = 10;
    weapons[kShotgun]->fireRate = 0.8f;
    weapons[kShotgun]->spread = 4;
    // For the shotgun this is the time of one shell, not of the whole reload.
    weapons[kShotgun]->reloadTime = 0.5f;
    weapons[kPistol]->semiAuto = true;
    weapons[kPistol]->bulletsPerClip = 12;
    weapons[kPistol]->bulletsLeft = 12;
    Weapon& nades = *weapons[kGrenades];
    // Without a magazine each throw is taken straight from ammo, which is why bulletsLeft can stay
    // at zero.
    nades.doReload = false;
    nades.ammo = 3;
    nades.maxAmmo = 6;
    nades.bulletsLeft = 0;
    // The rifle is the one weapon carried at the start; a test that needs another sets haveWeapon
    // or uses Hold.
    weapons[kRifle]->haveWeapon = true;
    set->currentWeapon = kRifle;
  }

  Weapon& W(Slot s) { return *weapons[s]; }
  // Lets the set and its weapons start; the weapon in hand is out and ready. Start-up
  // tells the listener a reload ended (there is no bar yet to hide): counting starts after.
  void Ready() {
    t.Frames(2);
    // Assigning a fresh value zeroes the counts in place; the set holds this object's address, so
    // it must not be replaced by another object.
    listener = Listener{};
  }
  // Brings a weapon into the hand, ready to use. It runs the start-up frames itself, so it stands
  // in for Ready, and the numbers a test wants clamped or read at start must be set before it. The
  // wait is 0.4 + 0.05 s, just past the time it takes to raise the weapon.
  void Hold(Slot s) {
    W(s).haveWeapon = true;
    t.Frames(2);
    set->SelectWeapon(s);
    t.Advance(set->switchTime + 0.05);
    listener = Listener{};
  }
  // Holds one button down for exactly one frame. No frame runs after the release, so two calls in
  // a row give two neighbouring frames that both see the button down.
  void Press(bool PlayerInput::*button) {
    input->*button = true;
    t.Frames(1);
    input->*button = false;
  }
  // The box is centred on `at`, so with the default size its near face is half a unit closer: a
  // target at z = 10 is met at 9.5. It is in the scene before Ready when called first, but can
  // also be added mid-run.
  Dummy* Target(const char* name, Vector3 at, float hp = 100, Vector3 size = {1, 1, 1}, int layer = 13) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    Dummy* d = o->AddComponent<Dummy>();
    d->hp = hp;
    return d;
  }
};

// --- Firing ---------------------------------------------------------------------------

struct RateCase {
  const char* name;
  float fireRate;
  int clip;
  bool semiAuto;
  // Time the trigger stays held after the first frame, on which it was pressed.
  double seconds;
  int shots;  // give or take one for the frame the trigger is pulled on
};

// WeaponsTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WeaponRateTest : public WeaponsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(WeaponRateTest, HeldTriggerFiresAtItsRateUntilTheMagazineIsDry) {
  const RateCase& c = GetParam();
  Weapon& rifle = W(kRifle);
  rifle.fireRate = c.fireRate;
  rifle.bulletsPerClip = c.clip;
  rifle.bulletsLeft = c.clip;
  rifle.ammo = 0;  // no reload refills it under the test
  rifle.semiAuto = c.semiAuto;
  Ready();
  // Like a real pull: the hold stays on for the whole run and the press lasts one frame. An
  // automatic weapon follows the hold, a semi-automatic one the press.
  input->fireHold = true;
  input->firePress = true;
  t.Frames(1);
  input->firePress = false;
  t.Advance(c.seconds);
  input->fireHold = false;
  t.Frames(1);
  // Shots are counted by what left the magazine. At 0.1 s for 1 s that is 10, plus possibly the
  // one on the press frame, hence the tolerance of 1.
  EXPECT_NEAR(c.clip - rifle.bulletsLeft, c.shots, 1) << c.name;
  EXPECT_GE(rifle.bulletsLeft, 0);
  EXPECT_FALSE(rifle.reloading);
}

// The long burst catches drift: 0.1 s is 6 frames, and losing a single frame per shot would give
// 240 / 7, about 34 shots in place of 40. In MagazineRunsDry the 8 rounds last 0.4 s of the 2 s
// held, so the count must stop at the magazine. The lambda turns each case's name into the test's
// suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponRateTest,
                         ::testing::ValuesIn(std::vector<RateCase>{
                             {"TenASecond", 0.1f, 60, false, 1.0, 10},
                             {"FiveASecond", 0.2f, 60, false, 2.0, 10},
                             {"KeepsItsRateOverABurst", 0.1f, 90, false, 4.0, 40},
                             {"MagazineRunsDry", 0.05f, 8, false, 2.0, 8},
                             {"SemiAutoFiresOncePerPress", 0.05f, 30, true, 1.0, 1},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponsTest, ShotHurtsWhatItHitsAndSaysSo) {
  Dummy* enemy = Target("Enemy 3", {0, 1.6f, 10});
  // The player's own body in front of the eye is not in the way.
  GameObject* body = GameObject::Create("Body");
  body->SetLayer(8);
  body->transform().SetPosition({0, 1.6f, 1});
  body->AddComponent<BoxCollider>();
  Ready();
  // The shot is resolved inside the call: damage, log line and effects are all checked without
  // another frame.
  ASSERT_TRUE(W(kRifle).PullTrigger());
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_FLOAT_EQ(enemy->hp, 75);
  EXPECT_FALSE(enemy->lastMelee);
  // The damage is credited to the player's own transform, not to the weapon or the camera that
  // aimed it.
  EXPECT_EQ(enemy->lastAttacker, &player->transform());
  EXPECT_TRUE(t.Logged({"player's AK47 hit Enemy 3 for 25 (75 left)"}));
  std::vector<Effect> live;
  Effects::Live(live);
  auto has = [&](EffectKind k) {
    for (const Effect& e : live)
      if (e.kind == k) return true;
    return false;
  };
  EXPECT_TRUE(has(EffectKind::MuzzleFlash));
  EXPECT_TRUE(has(EffectKind::Tracer));
  EXPECT_TRUE(has(EffectKind::Blood));
  // The target bleeds in place of sparking; the spark belongs to surfaces like the wall in
  // ShotBeyondRangeOrAtAWallHurtsNobody.
  EXPECT_FALSE(has(EffectKind::HitSpark));
}

TEST_F(WeaponsTest, GameHearsOfEachObjectAShotHitsOnce) {
  // Wide enough for all eight pellets: 4 degrees of spread at 9.5 units strays about 0.66, and the
  // box reaches 2 to each side. That makes the total exact, 8 x 10 = 80.
  Target("Jeep", {0, 1.6f, 10}, 100, {4, 4, 1});
  std::vector<std::string> told;
  set->onShotHit = [&told](GameObject& hit) { told.push_back(hit.name()); };
  Hold(kShotgun);
  ASSERT_TRUE(W(kShotgun).PullTrigger());  // eight pellets, one object
  // Pellets are gathered per object before anyone is told, so the callback and the log each speak
  // once, with the summed damage.
  EXPECT_EQ(told, std::vector<std::string>{"Jeep"});
  EXPECT_TRUE(t.Logged({"player's Shotgun hit Jeep for 80 (20 left)"}));
}

TEST_F(WeaponsTest, ShotBeyondRangeOrAtAWallHurtsNobody) {
  // Its near face is at 29.5, well past the range of 20 set below.
  Dummy* far = Target("Far", {0, 1.6f, 30});
  W(kRifle).range = 20;
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({3, 1.6f, 0});
  wall->AddComponent<BoxCollider>();
  Ready();
  ASSERT_TRUE(W(kRifle).PullTrigger());
  EXPECT_EQ(far->hits, 0);
  // A quarter turn about the up axis takes the view from +z to +x, where the wall stands 3 units
  // away.
  camera->transform().SetRotation(math::AngleAxis(90, math::kUp));  // now facing the wall
  // Gives the rifle time to be ready again; without the wait the second pull could be refused.
  t.Advance(0.2);
  ASSERT_TRUE(W(kRifle).PullTrigger());
  std::vector<Effect> live;
  Effects::Live(live);
  int sparks = 0;
  // Each comparison adds 0 or 1, so this counts the sparks.
  for (const Effect& e : live) sparks += e.kind == EffectKind::HitSpark;
  EXPECT_EQ(sparks, 1);
}

TEST_F(WeaponsTest, EmptyTriggerClicksOnceAndReloadsFromReserve) {
  W(kRifle).bulletsLeft = 0;
  W(kRifle).ammo = 0;
  Ready();
  // Held for some 30 frames on an empty weapon: the click must come once per pull, not once per
  // frame. With no reserve either, no reload may start.
  input->fireHold = true;
  t.Advance(0.5);
  input->fireHold = false;
  t.Frames(1);
  EXPECT_EQ(t.CountLogged("AK47 clicks empty"), 1);
  EXPECT_EQ(listener.started, 0);
  W(kRifle).ammo = 40;
  t.Advance(0.2);
  // A fresh pull, now with rounds in reserve, starts the reload in that same frame instead of
  // clicking.
  input->fireHold = true;
  t.Frames(1);
  input->fireHold = false;
  EXPECT_TRUE(W(kRifle).reloading);
  EXPECT_EQ(listener.started, 1);
}

TEST_F(WeaponsTest, SoundsPlayByClipName) {
  AudioSystem* audio = AudioSystem::Current();
  ASSERT_NE(audio, nullptr);
  audio->clips().Register("ak_fire", 0.3f);
  audio->clips().Register("ak_dry", 0.1f);
  audio->clips().Register("boom", 2.0f);
  W(kRifle).fireSound = "ak_fire";
  W(kRifle).emptySound = "ak_dry";
  // Two rounds and no reserve: the one second of held fire below plays the shot twice, then the
  // dry click once.
  W(kRifle).bulletsLeft = 2;
  W(kRifle).ammo = 0;
  GameObject* b = GameObject::Create("Barrel");
  b->transform().SetPosition({5, 0, 5});
  b->AddComponent<BoxCollider>();
  Explosive* e = b->AddComponent<Explosive>();
  e->explosionSound = "boom";
  Ready();
  RecordingAudioBackend* heard = AudioSystem::recording();
  ASSERT_NE(heard, nullptr);
  // Drops whatever start-up played, so the counts below cover just this test's sounds.
  heard->Clear();
  input->fireHold = true;
  t.Advance(1.0);
  input->fireHold = false;
  t.Frames(1);
  // Called directly, with no frame after it, so the sound must be issued by the call itself.
  e->Explode();
  EXPECT_EQ(heard->CountOf(AudioEvent::Kind::Play, "ak_fire"), 2);
  EXPECT_EQ(heard->CountOf(AudioEvent::Kind::Play, "ak_dry"), 1);
  EXPECT_EQ(heard->CountOf(AudioEvent::Kind::Play, "boom"), 1);
}

TEST_F(WeaponsTest, ShotgunPelletsStayInsideTheSpreadCone) {
  GameObject* wall = GameObject::Create("Backstop");
  // A backstop 40 units square gives every pellet something to hit, so each tracer's end point
  // shows the direction its pellet took.
  wall->transform().SetPosition({0, 1.6f, 10});
  wall->AddComponent<BoxCollider>()->SetSize({40, 40, 1});
  Hold(kShotgun);
  int tracers = 0;
  float widest = 0;
  Vector3 eye{0, 1.6f, 0};
  // Six shots are exactly the shotgun's magazine, so no reload gets in the way.
  for (int shot = 0; shot < 6; ++shot) {
    // Slightly more than the 0.8 s between shots, so each pull is accepted.
    t.Advance(0.85);
    // Clears the previous shot's tracers, which would otherwise be counted again.
    Effects::Clear();
    ASSERT_TRUE(W(kShotgun).PullTrigger());
    std::vector<Effect> live;
    Effects::Live(live);
    for (const Effect& e : live) {
      if (e.kind != EffectKind::Tracer) continue;
      ++tracers;
      // The view runs along +z, so the z part of the unit direction is the cosine of the angle off
      // the axis. The clamp is needed because rounding can push it just over 1, where acos gives
      // NaN.
      float angle = glm::degrees(std::acos(std::clamp(glm::normalize(e.to - eye).z, -1.0f, 1.0f)));
      EXPECT_LE(angle, 4.0f + 0.01f);
      widest = std::max(widest, angle);
    }
  }
  EXPECT_EQ(tracers, 6 * 8);
  EXPECT_GT(widest, 2.0f);  // the cone is used, not just its axis
}

// --- Melee ----------------------------------------------------------------------------

struct MeleeCase {
  const char* name;
  // Measured from the eye to the near face of the target, not to its centre.
  float distance;
  bool hits;
};

class WeaponMeleeTest : public WeaponsTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(WeaponMeleeTest, BladeReachesOnlyItsRange) {
  const MeleeCase& c = GetParam();
  Dummy* enemy = Target("Enemy", {0, 1.6f, c.distance + 0.5f});  // near face at `distance`
  Hold(kKnife);
  input->fireHold = true;
  t.Advance(1.2);  // swings at 0, 0.5 and 1.0
  input->fireHold = false;
  t.Frames(1);
  // Three swings of 40 take the target from 100 to 60, 20 and -20. The third still counts because
  // the target had 20 left when it landed.
  EXPECT_EQ(enemy->hits, c.hits ? 3 : 0);
  if (c.hits) {
    EXPECT_TRUE(enemy->lastMelee);
  }
  EXPECT_FALSE(W(kKnife).outOfAmmo());
}

// The knife reaches 2 units, so 1.9 and 2.2 bracket its limit from both sides.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponMeleeTest,
                         ::testing::ValuesIn(std::vector<MeleeCase>{
                             {"Close", 0.5f, true}, {"AtTheEdge", 1.9f, true}, {"JustBeyond", 2.2f, false},
                             {"Far", 6, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reloading ------------------------------------------------------------------------

struct ReloadCase {
  const char* name;
  int left, clip, reserve;
  // Rounds are moved, not made: left + reserve is the same before and after, as in 10 + 5 = 15 +
  // 0.
  int leftAfter, reserveAfter;
};

class WeaponReloadTest : public WeaponsTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(WeaponReloadTest, FillsTheMagazineFromTheReserveAfterTheReloadTime) {
  const ReloadCase& c = GetParam();
  Weapon& rifle = W(kRifle);
  rifle.bulletsLeft = c.left;
  rifle.bulletsPerClip = c.clip;
  rifle.ammo = c.reserve;
  rifle.reloadTime = 1.5f;
  Ready();
  // The game starts it by name, as its reload control does.
  rifle.StartRoutine("Reload");
  EXPECT_TRUE(rifle.reloading);
  EXPECT_EQ(listener.started, 1);
  EXPECT_FLOAT_EQ(listener.lastReloadTime, 1.5f);
  // Set when the reload starts, to the smaller of the room in the magazine and the reserve. With
  // 10 of 30 left and 5 in reserve it is 5.
  EXPECT_EQ(rifle.bulletsToReload, c.leftAfter - c.left);
  // This stop at 1.0 s and the next at 1.6 s lie on either side of the 1.5 s reload.
  t.Advance(1.0);
  EXPECT_EQ(rifle.bulletsLeft, c.left);  // nothing loads before the end
  EXPECT_FALSE(rifle.PullTrigger());     // and the trigger waits
  EXPECT_EQ(listener.ended, 0);
  t.Advance(0.6);
  EXPECT_FALSE(rifle.reloading);
  EXPECT_EQ(rifle.bulletsLeft, c.leftAfter);
  EXPECT_EQ(rifle.ammo, c.reserveAfter);
  EXPECT_EQ(listener.ended, 1);
  // Still holds the reload's full length after it is over.
  EXPECT_FLOAT_EQ(rifle.reloadLastTime, 1.5f);
  EXPECT_GT(rifle.lastReload, rifle.reloadLastStartTime);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeaponReloadTest,
                         ::testing::ValuesIn(std::vector<ReloadCase>{
                             {"EmptyFromAFullReserve", 0, 30, 90, 30, 60},
                             {"TopUp", 29, 30, 90, 30, 89},
                             {"PartialReserve", 10, 30, 5, 15, 0},
                             {"LastRounds", 0, 30, 30, 30, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedReloadCase {
  const char* name;
  // Run before start-up, to put the rifle in the one state that should refuse the reload.
  std::function<void(Weapon&)> set;
};

class WeaponRefusedReloadTest : public WeaponsTest, public ::testing::WithParamInterface<RefusedReloadCase> {};

TEST_P(WeaponRefusedReloadTest, NothingHappensAndNothingIsShown) {
  Weapon& rifle = W(kRifle);
  // A part-full magazine would normally accept a reload, so the refusal is down to the case's own
  // change. This must precede set, since MagazineFull overwrites it.
  rifle.bulletsLeft = 10;
  GetParam().set(rifle);
  Ready();
  // Both ways in are tried, the player's control and the routine started by name, and neither may
  // get past the refusal.
  Press(&PlayerInput::reloadPress);
  rifle.StartRoutine("Reload");
  EXPECT_FALSE(rifle.reloading);
  EXPECT_EQ(listener.started, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WeaponRefusedReloadTest,
                         ::testing::ValuesIn(std::vector<RefusedReloadCase>{
                             {"MagazineFull", [](Weapon& w) { w.bulletsLeft = w.bulletsPerClip; }},
                             {"NoReserve", [](Weapon& w) { w.ammo = 0; }},
                             {"NoMagazine", [](Weapon& w) { w.doReload = false; }},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponsTest, ReloadControlStartsTheReloadOnce) {
  W(kRifle).bulletsLeft = 3;
  Ready();
  Press(&PlayerInput::reloadPress);
  Press(&PlayerInput::reloadPress);  // a second press while reloading starts nothing
  EXPECT_EQ(listener.started, 1);
  t.Advance(1.1);
  // 27 rounds fill the magazine from 3 to 30 and leave 90 - 27 = 63. A second reload started by
  // the second press would show in the counts of started and ended.
  EXPECT_EQ(W(kRifle).bulletsLeft, 30);
  EXPECT_EQ(W(kRifle).ammo, 63);
  EXPECT_EQ(listener.ended, 1);
}

TEST_F(WeaponsTest, ShotgunLoadsShellByShellWithoutTheBar) {
  Weapon& gun = W(kShotgun);
  // There is room for four shells but the reserve holds three, so the reserve decides the length
  // of the reload.
  gun.bulletsLeft = 2;
  gun.ammo = 3;
  Hold(kShotgun);
  int endedBefore = listener.ended;
  ASSERT_TRUE(gun.StartReload());
  // Counts the shells of one step, unlike the rifle, where it is the whole refill.
  EXPECT_EQ(gun.bulletsToReload, 1);
  EXPECT_FLOAT_EQ(gun.reloadLastTime, 1.5f);  // three shells of half a second
  // Just past the first shell's half second: one shell has moved and the reload goes on.
  t.Advance(0.55);
  EXPECT_EQ(gun.bulletsLeft, 3);
  EXPECT_EQ(gun.ammo, 2);
  EXPECT_TRUE(gun.reloading);
  t.Advance(1.0);
  EXPECT_EQ(gun.bulletsLeft, 5);
  EXPECT_EQ(gun.ammo, 0);
  EXPECT_FALSE(gun.reloading);
  // Marks that the last shell has been loaded.
  EXPECT_TRUE(gun.lastReloadStep);
  // The start is not announced for this kind of reload, yet its end is, so a listener can receive
  // ReloadEnded without a matching ReloadStarted.
  EXPECT_EQ(listener.started, 0);
  EXPECT_EQ(listener.ended, endedBefore + 1);
}

TEST_F(WeaponsTest, ShotgunShotStopsTheShellsAndFires) {
  Weapon& gun = W(kShotgun);
  gun.bulletsLeft = 1;
  gun.ammo = 10;
  Hold(kShotgun);
  ASSERT_TRUE(gun.StartReload());
  t.Advance(0.55);
  ASSERT_EQ(gun.bulletsLeft, 2);
  int endedBefore = listener.ended;
  // Unlike the rifle, whose trigger is refused during a reload, the shotgun gives up its reload
  // and fires at once. The listener hears of the end within this call.
  ASSERT_TRUE(gun.PullTrigger());
  EXPECT_FALSE(gun.reloading);
  EXPECT_EQ(listener.ended, endedBefore + 1);
  // Long enough for four more shells, had the reload gone on.
  t.Advance(2.0);
  // One at the start, one shell loaded and one fired leave 1; only the loaded shell came out of
  // the reserve, 10 - 1 = 9.
  EXPECT_EQ(gun.bulletsLeft, 1);  // no shell loaded after the shot
  EXPECT_EQ(gun.ammo, 9);
}

TEST_F(WeaponsTest, SwitchingCancelsTheReloadAndHoldsTheTrigger) {
  W(kRifle).bulletsLeft = 0;
  W(kPistol).haveWeapon = true;
  Ready();
  ASSERT_TRUE(W(kRifle).StartReload());
  int endedBefore = listener.ended;
  // The number in the control's name is the weaponOrder entry it picks, so this one selects the
  // pistol.
  Press(&PlayerInput::selectWeap3Press);
  EXPECT_EQ(set->currentWeapon, kPistol);
  EXPECT_EQ(set->CurrentWeaponBehaviorComponent, &W(kPistol));
  EXPECT_TRUE(set->switching);
  EXPECT_FALSE(W(kRifle).reloading);
  EXPECT_GE(listener.ended, endedBefore + 1);
  // The weapon put away is deactivated and the new one activated in the frame of the switch,
  // before the raise is over.
  EXPECT_FALSE(W(kRifle).gameObject().activeSelf());
  EXPECT_TRUE(W(kPistol).gameObject().activeSelf());
  // The set is still inside its 0.4 s switch, so this press must be lost and not saved up for
  // later.
  Press(&PlayerInput::firePress);
  EXPECT_EQ(W(kPistol).bulletsLeft, 12);  // still raising it
  // Runs past the end of the switch; the pistol is semi-automatic, so it then takes a new press to
  // fire.
  t.Advance(0.5);
  EXPECT_FALSE(set->switching);
  Press(&PlayerInput::firePress);
  EXPECT_EQ(W(kPistol).bulletsLeft, 11);
  EXPECT_EQ(W(kRifle).bulletsLeft, 0);  // the cancelled reload never lands
  EXPECT_EQ(W(kRifle).ammo, 90);
}

// A scene unloading takes the weapons and the game's listener together, in any order.
TEST_F(WeaponsTest, WeaponDestroyedMidReloadDoesNotCallTheListener) {
  W(kRifle).bulletsLeft = 0;
  Ready();
  ASSERT_TRUE(W(kRifle).StartReload());
  // Takes the weapons along, as they are children of this object. The destruction is carried
  // through by the following frame.
  GameObject::Destroy(&set->gameObject());
  t.Frames(1);
  EXPECT_EQ(listener.ended, 0);
}

TEST_F(WeaponsTest, NextAndPreviousSkipWeaponsNotCarriedAndTheGrenade) {
  W(kKnife).haveWeapon = true;
  W(kPistol).haveWeapon = true;
  W(kGrenades).haveWeapon = true;
  Ready();
  // Carried are entries 0, 1, 3 and the grenade at 4. From 1, next passes over the missing shotgun
  // to 3; from 3 it passes over the grenade and wraps round to 0; from 0, previous wraps back the
  // same way to 3.
  Press(&PlayerInput::selectNextPress);
  EXPECT_EQ(set->currentWeapon, kPistol);
  // Lets the 0.4 s switch finish before the next press.
  t.Advance(0.5);
  Press(&PlayerInput::selectNextPress);
  EXPECT_EQ(set->currentWeapon, kKnife);
  t.Advance(0.5);
  Press(&PlayerInput::selectPrevPress);
  EXPECT_EQ(set->currentWeapon, kPistol);
  Press(&PlayerInput::selectWeap2Press);  // the shotgun is not carried
  EXPECT_EQ(set->currentWeapon, kPistol);
}

// --- Out of ammunition, as the game's watch sees it -----------------------------------

struct EmptyCase {
  const char* name;
  // Zero stands for a weapon that fires; anything above it, for one that swings.
  float swing;
  bool doReload;
  int left, reserve;
  bool out;
};

// Needs no player or weapon set, so it does without the WeaponsTest fixture.
class WeaponOutOfAmmoTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(WeaponOutOfAmmoTest, FollowsTheMagazineAndTheReserve) {
  const EmptyCase& c = GetParam();
  TestApp t;
  Weapon* w = GameObject::Create("W")->AddComponent<Weapon>();
  w->meleeSwingDelay = c.swing;
  w->doReload = c.doReload;
  w->bulletsLeft = c.left;
  w->ammo = c.reserve;
  // Asked before any frame has run: the answer comes straight from the fields and does not depend
  // on start-up.
  EXPECT_EQ(w->outOfAmmo(), c.out);
}

// A weapon with a magazine is out when both counts are zero. With doReload off the magazine is
// ignored, so 5 rounds left in it do not help when the reserve is empty.
INSTANTIATE_TEST_SUITE_P(Cases, WeaponOutOfAmmoTest,
                         ::testing::ValuesIn(std::vector<EmptyCase>{
                             {"MeleeNever", 0.5f, true, 0, 0, false},
                             {"RoundsInTheMagazineOnly", 0, true, 5, 0, false},
                             {"ReserveOnly", 0, true, 0, 5, false},
                             {"BothEmpty", 0, true, 0, 0, true},
                             {"NoMagazineNoReserve", 0, false, 5, 0, true},
                             {"NoMagazineWithReserve", 0, false, 0, 1, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Grenades and explosives ----------------------------------------------------------

TEST_F(WeaponsTest, GrenadeThrowCountsDownAndHurtsLessFartherOut) {
  Ready();
  // Throwing goes through the set's own control and needs neither a switch to the grenades nor
  // haveWeapon on them.
  Press(&PlayerInput::grenadeHold);
  ASSERT_EQ(listener.thrown, 1);
  EXPECT_EQ(W(kGrenades).ammo, 2);
  EXPECT_EQ(set->currentWeapon, kRifle);  // off-hand: the rifle stays in hand
  ThrownGrenade* g = set->lastThrown();
  ASSERT_NE(g, nullptr);
  t.Frames(1);
  // The fuse starts with the throw, so a frame or two later barely any of it is used up.
  EXPECT_NEAR(g->fuseLeft(), g->fuse, 0.05f);
  t.Advance(0.3);
  EXPECT_GT(g->transform().position().z, 2.0f);  // it flew forward
  // Hold it where the targets wait for it.
  g->gameObject().GetComponent<Rigidbody>()->SetKinematic(true);
  // Far from the rest of the scene, so the blast meets just the three targets, 1, 4 and 8 units
  // away.
  g->transform().SetPosition({0, 0.5f, 50});
  Dummy* near = Target("Near", {1, 0.5f, 50});
  Dummy* far = Target("Far", {0, 0.5f, 54});
  Dummy* beyond = Target("Beyond", {0, 0.5f, 58});
  float radius = g->radius;
  ASSERT_LT(8.0f, radius + 0.5f + 1);  // the beyond box's near face is out of reach
  // Reads the time left afresh, as part of the fuse burned during the flight. Stopping 0.1 s short
  // and then running 0.2 s puts the blast between the two checks.
  t.Advance(g->fuseLeft() - 0.1);
  EXPECT_EQ(near->hits, 0);  // not yet
  t.Advance(0.2);
  EXPECT_EQ(near->hits, 1);
  EXPECT_EQ(far->hits, 1);
  EXPECT_EQ(beyond->hits, 0);
  EXPECT_GT(100 - near->hp, 100 - far->hp);
  EXPECT_GT(100 - far->hp, 0);
  // The grenade's object is destroyed with the blast, so g must not be used from here on;
  // lastThrown turns null instead of dangling.
  EXPECT_EQ(set->lastThrown(), nullptr);  // gone with its blast
  EXPECT_TRUE(t.Logged({"player's grenade's blast hit Near for"}));
}

TEST_F(WeaponsTest, NoGrenadeLeftNoThrow) {
  W(kGrenades).ammo = 1;
  // Shorter than the half second between the two presses, so the second throw is refused for lack
  // of grenades and not for coming too soon.
  set->throwInterval = 0.2f;
  Ready();
  Press(&PlayerInput::grenadeHold);
  t.Advance(0.5);
  Press(&PlayerInput::grenadeHold);
  EXPECT_EQ(listener.thrown, 1);
  EXPECT_EQ(W(kGrenades).ammo, 0);
  EXPECT_TRUE(W(kGrenades).outOfAmmo());
}

TEST_F(WeaponsTest, HoldingTheGrenadeControlThrowsOnce) {
  Ready();
  input->grenadeHold = true;
  // One press is one throw however long it lasts; the control has to be let go before it can throw
  // again.
  t.Advance(3.0);
  input->grenadeHold = false;
  EXPECT_EQ(listener.thrown, 1);
}

// A receiver built of several colliders (a body and its limbs) is hurt once per blast.
TEST_F(WeaponsTest, BlastHurtsEachReceiverOnce) {
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform().SetPosition({2, 0, 0});
  // The receiver sits on the parent while the colliders sit on its children, so the blast meets
  // three colliders that all lead to one receiver.
  Dummy* d = enemy->AddComponent<Dummy>();
  for (float x : {-0.5f, 0.0f, 0.5f}) {
    GameObject* part = GameObject::Create("Part");
    part->SetTag("Flesh");
    part->transform().SetParent(&enemy->transform(), false);
    part->transform().SetLocalPosition({x, 1, 0});
    part->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  }
  GameObject* barrel = GameObject::Create("Barrel");
  barrel->AddComponent<BoxCollider>();
  Explosive* e = barrel->AddComponent<Explosive>();
  int told = 0;
  e->onExploded = [&told](Explosive&) { ++told; };
  Ready();
  e->Explode();
  // An explosive goes off once: the second call must neither hurt nor report again.
  e->Explode();
  EXPECT_EQ(d->hits, 1);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(e->exploded());
}

TEST_F(WeaponsTest, EveryDetonationIsReportedOnceToTheGame) {
  std::vector<std::string> heard;
  // The listener is static and shared by all explosives, and this one captures a local vector. It
  // has to be reset before the test returns, or a later detonation would write to a vector that is
  // gone.
  Explosive::SetDetonationListener([&heard](Explosive& e) { heard.push_back(e.gameObject().name()); });
  for (const char* name : {"Barrel A", "Barrel B"}) {
    GameObject* b = GameObject::Create(name);
    // Index 7 is the letter after "Barrel ", so A stands at x = 0 and B three units beside it.
    b->transform().SetPosition({name[7] == 'A' ? 0.0f : 3.0f, 0, 30});
    b->AddComponent<BoxCollider>();
    // With no chain delay the second barrel follows well within the half second below.
    b->AddComponent<Explosive>()->chainDelay = 0;
  }
  Ready();
  // Only A is damaged here; B must be set off by A's blast, which also fixes the order of the two
  // names.
  GameObject::Find("Barrel A")->GetComponent<Explosive>()->ApplyDamage(50, nullptr, false);
  t.Advance(0.5);
  Explosive::SetDetonationListener({});
  EXPECT_EQ(heard, (std::vector<std::string>{"Barrel A", "Barrel B"}));
}

TEST_F(WeaponsTest, BarrelsSetEachOtherOffInAChain) {
  std::vector<Explosive*> barrels;
  int exploded = 0;
  for (int i = 0; i < 3; ++i) {
    GameObject* b = GameObject::Create("Barrel " + std::to_string(i + 1));
    // Barrels stand 5 apart with a radius of 6, so each blast reaches its neighbour but not the
    // barrel 10 away. The chain has to go through the middle one.
    b->transform().SetPosition({5.0f * static_cast<float>(i), 0.5f, 20});
    b->AddComponent<BoxCollider>();
    Explosive* e = b->AddComponent<Explosive>();
    e->radius = 6;
    e->damage = 150;
    e->hitPoints = 20;
    e->onExploded = [&exploded](Explosive&) { ++exploded; };
    barrels.push_back(e);
  }
  Dummy* bystander = Target("Bystander", {15, 0.5f, 20});  // 5 from the last barrel only
  Ready();
  // Shot at until it gives.
  barrels[0]->ApplyDamage(15, &player->transform(), false);
  t.Frames(1);
  EXPECT_EQ(exploded, 0);
  // The first 15 left 5 of the 20 hit points; this one takes the barrel below zero.
  barrels[0]->ApplyDamage(15, &player->transform(), false);
  t.Advance(0.2);  // its own short fuse, then the blast lights the next one
  EXPECT_EQ(exploded, 1);
  // alive() is already false while the fuse burns, before the barrel has exploded.
  EXPECT_FALSE(barrels[1]->alive());  // lit, going off in a moment
  t.Advance(1.0);
  EXPECT_EQ(exploded, 3);
  EXPECT_EQ(bystander->hits, 1);
  // Damage falls off in a straight line with distance: at 5 of 6 units a sixth of 150 is left, so
  // 25 is lost and 75 remain. The same 25 is enough to set off a neighbour with 20 hit points.
  EXPECT_NEAR(bystander->hp, 100 - 150 * (1 - 5.0f / 6), 0.5f);
  EXPECT_TRUE(t.Logged({"Barrel 3's blast hit Bystander for"}));
}

TEST_F(WeaponsTest, ShootingABarrelSetsItOff) {
  GameObject* b = GameObject::Create("Barrel");
  b->transform().SetPosition({0, 1.6f, 10});
  b->AddComponent<BoxCollider>();
  // Held as a Ref because the barrel is destroyed during the test: a Ref then compares equal to
  // null, where a raw pointer would dangle.
  Ref<Explosive> e = b->AddComponent<Explosive>();
  // Two rifle hits of 25 are needed; the first leaves 15.
  e->hitPoints = 40;
  bool told = false;
  e->onExploded = [&told](Explosive&) { told = true; };
  Ready();
  W(kRifle).PullTrigger();
  // Covers both the rifle's time between shots and the barrel's short fuse.
  t.Advance(0.2);
  EXPECT_FALSE(e->exploded());
  W(kRifle).PullTrigger();
  t.Advance(0.2);
  EXPECT_TRUE(told);
  EXPECT_EQ(e, nullptr);  // gone with its blast
  std::vector<Effect> live;
  Effects::Live(live);
  bool boom = false;
  for (const Effect& fx : live) boom = boom || fx.kind == EffectKind::Explosion;
  EXPECT_TRUE(boom);
}

// --- Pickups --------------------------------------------------------------------------

TEST_F(WeaponsTest, WeaponPickupGivesItsWeaponAndGoes) {
  GameObject* o = GameObject::Create("Pistol pickup");
  WeaponPickup* p = o->AddComponent<WeaponPickup>();
  p->weaponNumber = kPistol;
  Ready();
  // The pickup tags its own object at start-up; nothing in the test does.
  EXPECT_TRUE(o->CompareTag("Usable"));
  // The pickup is reached by the name of its message, with the player's object as the argument, so
  // the set has to be found from the player.
  o->SendMessage("PickUpItem", player);
  EXPECT_TRUE(W(kPistol).haveWeapon);
  // The new weapon is not just carried but taken in hand at once.
  EXPECT_EQ(set->currentWeapon, kPistol);
  t.Frames(1);
  EXPECT_EQ(GameObject::Find("Pistol pickup"), nullptr);
}

TEST_F(WeaponsTest, WeaponPickupThatStaysGivesNothingTwice) {
  GameObject* o = GameObject::Create("Rack");
  WeaponPickup* p = o->AddComponent<WeaponPickup>();
  p->weaponNumber = kShotgun;
  p->removeOnUse = false;
  Ready();
  // A question that changes nothing; it turns true once the weapon has been given.
  EXPECT_FALSE(p->givesNothingTo(*set));
  EXPECT_TRUE(p->GiveTo(*set));
  EXPECT_TRUE(p->givesNothingTo(*set));
  // Read after the first gift, so the second one is measured against the reserve it left.
  int ammo = W(kShotgun).ammo;
  EXPECT_FALSE(p->GiveTo(*set));
  EXPECT_EQ(W(kShotgun).ammo, ammo);
  t.Frames(1);
  EXPECT_NE(GameObject::Find("Rack"), nullptr);
}

struct AmmoCase {
  const char* name;
  int weaponNumber;  // -1: the weapon in hand (the rifle)
  int add;
  Slot checked;
  int reserveAfter;
  // Whether the box is removed; it stays when it gave nothing.
  bool gone;
};

class AmmoPickupTest : public WeaponsTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoPickupTest, AddsReserveUpToTheMaximum) {
  const AmmoCase& c = GetParam();
  W(kRifle).ammo = 90;  // of 180
  W(kPistol).ammo = 10;
  W(kPistol).maxAmmo = 48;
  GameObject* o = GameObject::Create("Box");
  AmmoPickup* p = o->AddComponent<AmmoPickup>();
  p->weaponNumber = c.weaponNumber;
  p->ammoToAdd = c.add;
  Ready();
  o->SendMessage("PickUpItem", player);
  EXPECT_EQ(W(c.checked).ammo, c.reserveAfter);
  t.Frames(1);
  EXPECT_EQ(GameObject::Find("Box") == nullptr, c.gone);
}

// Sums are capped at maxAmmo: 90 + 30 = 120, but 90 + 500 stops at 180 and 10 + 100 at 48. A
// capped box is still used up. The pistol is not carried here, so a named weapon gets its rounds
// even before the player has it.
INSTANTIATE_TEST_SUITE_P(Cases, AmmoPickupTest,
                         ::testing::ValuesIn(std::vector<AmmoCase>{
                             {"WeaponInHand", -1, 30, kRifle, 120, true},
                             {"InHandCapped", -1, 500, kRifle, 180, true},
                             {"NamedWeapon", kPistol, 24, kPistol, 34, true},
                             {"NamedCapped", kPistol, 100, kPistol, 48, true},
                             {"RefusedWhenBad", kPistol, 0, kPistol, 10, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponsTest, FullHandsLeaveTheWeaponInHandForTheNewOne) {
  // The knife and the rifle fill both places.
  set->maxWeapons = 2;
  W(kKnife).haveWeapon = true;
  Ready();
  ASSERT_TRUE(set->full());
  set->GiveWeapon(kPistol);
  EXPECT_EQ(set->currentWeapon, kPistol);
  // The rifle goes because it was in hand; the knife, though carried too, is kept, so the count
  // stays at 2.
  EXPECT_FALSE(W(kRifle).haveWeapon);
  EXPECT_TRUE(W(kKnife).haveWeapon);
  EXPECT_EQ(set->heldCount(), 2);
}

TEST_F(WeaponsTest, AmmoPickupLeftWhenTheWeaponIsFull) {
  // No room in the reserve, so the box would give nothing and has to remain.
  W(kRifle).ammo = W(kRifle).maxAmmo;
  GameObject* o = GameObject::Create("Box");
  o->AddComponent<AmmoPickup>();
  Ready();
  o->SendMessage("PickUpItem", player);
  t.Frames(1);
  EXPECT_NE(GameObject::Find("Box"), nullptr);
}

// --- Bad scene numbers ----------------------------------------------------------------

struct BadCase {
  const char* name;
  std::function<void(Weapon&)> set;
  // Tells whether start-up put the number back in range.
  std::function<bool(const Weapon&)> fixed;
};

class WeaponBadNumbersTest : public WeaponsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(WeaponBadNumbersTest, ClampedWithOneLine) {
  GetParam().set(W(kRifle));
  Ready();
  EXPECT_TRUE(GetParam().fixed(W(kRifle)));
  // One line per weapon, however many of its numbers are bad; SeveralAtOnce breaks three and still
  // expects one.
  EXPECT_EQ(t.CountLogged("weapon 'AK47' has bad numbers"), 1);
  // And the weapon still works.
  W(kRifle).bulletsLeft = std::max(W(kRifle).bulletsLeft, 1);
  EXPECT_TRUE(W(kRifle).PullTrigger());
}

// Numbers are pulled to the nearest limit, not to defaults: a clip of 0 or -3 becomes 1, 99 rounds
// become the 30 the clip holds, and negative damage becomes 0. A fire rate of zero or less becomes
// a small positive interval.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponBadNumbersTest,
    ::testing::ValuesIn(std::vector<BadCase>{
        {"NegativeDamage", [](Weapon& w) { w.damage = -5; }, [](const Weapon& w) { return w.damage == 0; }},
        {"ZeroFireRate", [](Weapon& w) { w.fireRate = 0; }, [](const Weapon& w) { return w.fireRate > 0.01f; }},
        {"NegativeFireRate", [](Weapon& w) { w.fireRate = -1; }, [](const Weapon& w) { return w.fireRate > 0.01f; }},
        {"ZeroClip", [](Weapon& w) { w.bulletsPerClip = 0; }, [](const Weapon& w) { return w.bulletsPerClip == 1; }},
        {"AmmoOverMax", [](Weapon& w) { w.ammo = 500; }, [](const Weapon& w) { return w.ammo == w.maxAmmo; }},
        {"MagazineOverClip", [](Weapon& w) { w.bulletsLeft = 99; }, [](const Weapon& w) { return w.bulletsLeft == 30; }},
        {"NoPellets", [](Weapon& w) { w.projectileCount = 0; }, [](const Weapon& w) { return w.projectileCount == 1; }},
        {"SeveralAtOnce",
         [](Weapon& w) {
           w.damage = -1;
           w.bulletsPerClip = -3;
           w.fireRate = 0;
         },
         [](const Weapon& w) { return w.damage == 0 && w.bulletsPerClip == 1 && w.fireRate > 0; }},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponsTest, ZeroFireRateDoesNotFireEveryFrame) {
  W(kRifle).fireRate = 0;
  Ready();
  input->fireHold = true;
  t.Frames(30);  // half a second
  input->fireHold = false;
  // Firing on each of the 30 frames would empty the magazine. The limit of 11 allows one shot at
  // the start and then one every 0.05 s.
  EXPECT_LE(30 - W(kRifle).bulletsLeft, 11);
}

TEST(ExplosiveAloneTest, BadNumbersAreReplacedWithOneLine) {
  TestApp t;
  GameObject* o = GameObject::Create("Drum");
  o->AddComponent<BoxCollider>();
  Explosive* e = o->AddComponent<Explosive>();
  // Two bad numbers, one log line. Unlike the weapon's, these are replaced by working values, 20
  // and 7.
  e->hitPoints = 0;
  e->radius = -3;
  t.Frames(2);
  EXPECT_EQ(t.CountLogged("explosive 'Drum'"), 1);
  EXPECT_FLOAT_EQ(e->hitPoints, 20);
  EXPECT_FLOAT_EQ(e->radius, 7);
  EXPECT_TRUE(e->alive());  // a barrel of no hit points does not go off by itself
}

TEST(WeaponAloneTest, WithoutASetItLogsOnceAndStaysInert) {
  TestApp t;
  Weapon* w = GameObject::Create("Stray")->AddComponent<Weapon>();
  // Several frames with a single log line expected: the missing set is reported once, not on each
  // update.
  t.Frames(3);
  EXPECT_FALSE(w->usable());
  EXPECT_FALSE(w->PullTrigger());
  EXPECT_EQ(t.CountLogged("'Stray' has no weapon set"), 1);
}

TEST(WeaponAloneTest, GiveWeaponOutOfRangeIsLogged) {
  TestApp t;
  GameObject* o = GameObject::Create("Set");
  WeaponSet* s = o->AddComponent<WeaponSet>();
  GameObject* gun = GameObject::Create("Gun");
  // weaponOrder is left empty, so the set has to pick up this child weapon by itself at start-up.
  gun->transform().SetParent(&o->transform(), false);
  gun->AddComponent<Weapon>();
  t.Frames(2);
  // The set has one entry, so 7 and -1 lie outside it on either side. Each is logged and changes
  // nothing.
  s->GiveWeapon(7);
  s->GiveWeapon(-1);
  EXPECT_EQ(t.CountLogged("no weapon at entry"), 2);
  s->GiveWeapon(0);  // the set took its child as entry 0
  // With nothing in hand before, the given weapon becomes the current one.
  EXPECT_EQ(s->CurrentWeaponBehaviorComponent, gun->GetComponent<Weapon>());
  EXPECT_EQ(s->heldCount(), 1);
}

}  // namespace

// --- On the player rig as scenes lay it out --------------------------------------------

namespace {

class WeaponsOnTheRigTest : public rig_test::RigFixture {
 protected:
  Listener listener;
  WeaponSet* set = nullptr;
  Weapon* rifle = nullptr;
  Weapon* grenades = nullptr;

  void SetUp() override {
    set = rig.weaponObj->AddComponent<WeaponSet>();
    set->cameraObj = rig.camera;
    // The rig's own input record is handed over, so the tests drive the weapons through rig.input.
    set->input = rig.input.get();
    set->grenadeIndex = 1;
    set->SetListener(&listener);
    // The order sets the entries: the rifle is 0 and the grenades are 1, as grenadeIndex above
    // expects.
    for (const char* name : {"AK47", "Grenades"}) {
      GameObject* o = GameObject::Create(name);
      o->transform().SetParent(&rig.weaponObj->transform(), false);
      set->weaponOrder.emplace_back(o);
    }
    rifle = set->weaponOrder[0]->AddComponent<Weapon>();
    rifle->haveWeapon = true;
    rifle->spread = 0;
    grenades = set->weaponOrder[1]->AddComponent<Weapon>();
    grenades->doReload = false;
    grenades->ammo = 2;
    // Start-up has already happened when a test body begins, so changes made there are not seen by
    // the weapons' start.
    app.Frames(2);
  }
};

TEST_F(WeaponsOnTheRigTest, ShotFromTheEyePassesThePlayersOwnBody) {
  Transform& eye = rig.camera->transform();
  // Straight down the view, and down through the player's capsule.
  GameObject* ahead = GameObject::Create("Enemy 1");
  ahead->SetLayer(13);
  // Placed along the eye's own forward direction, so the test does not depend on where the rig
  // stands or which way it faces.
  ahead->transform().SetPosition(eye.position() + eye.forward() * 12.0f);
  ahead->AddComponent<BoxCollider>();
  Dummy* enemy = ahead->AddComponent<Dummy>();
  app.Frames(1);
  rig.input->fireHold = true;
  app.Frames(1);
  rig.input->fireHold = false;
  // A frame with the trigger released ends the burst, whose summary line is checked below.
  app.Frames(1);
  EXPECT_EQ(set->CurrentWeaponBehaviorComponent, rifle);
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_EQ(enemy->lastAttacker, &rig.player->transform());
  EXPECT_TRUE(app.Logged({"player's AK47 hit Enemy 1 for 25 (75 left)"}));
  EXPECT_TRUE(app.Logged({"player fired the AK47 1 time, 1 hit"}));
  // The shot must start at the eye itself, not at the weapon's model.
  EXPECT_NEAR(glm::length(rifle->origin - eye.position()), 0, 1e-3f);
}

TEST_F(WeaponsOnTheRigTest, GrenadeLandsAheadOnTheGroundAndGoesOff) {
  rig.input->grenadeHold = true;
  app.Frames(1);
  rig.input->grenadeHold = false;
  ASSERT_EQ(listener.thrown, 1);
  EXPECT_EQ(grenades->ammo, 1);
  ThrownGrenade* g = set->lastThrown();
  ASSERT_NE(g, nullptr);
  // Stops 0.2 s before the fuse ends; the 0.4 s further on carries it past.
  app.Advance(g->fuse - 0.2);
  // Makes sure the grenade still exists before g is read on the next line.
  ASSERT_NE(set->lastThrown(), nullptr);
  Vector3 at = g->transform().position();
  // Height is left out of both points, so this is the distance along the ground alone.
  EXPECT_GT(glm::length(Vector3(at.x, 0, at.z) - Vector3(rig.player->transform().position().x, 0,
                                                            rig.player->transform().position().z)),
            3.0f);
  EXPECT_GT(at.y, -0.1f);  // resting on the ground, not through it
  app.Advance(0.4);
  EXPECT_EQ(set->lastThrown(), nullptr);
  EXPECT_TRUE(app.Logged({"a grenade went off"}));
}

}  // namespace
