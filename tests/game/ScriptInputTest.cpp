// The script's hands: holds, axes, looks and fire reach the game as the named inputs a
// person's controls drive, frame by frame on the simulated clock, and `kill` goes through
// the damage component.
#include <gtest/gtest.h>

#include <cmath>

#include "apps/game/LevelScript.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "kit/combat/DamageReceiver.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Something that takes damage and remembers the last blow.
class ScriptFoe : public DamageReceiver {
  ENG_COMPONENT(ScriptFoe)
 public:
  float hitPoints = 100;
  float lastDamage = 0;
  bool hadAttacker = false, lastMelee = true;
  int blows = 0;
  void ApplyDamage(float damage, Transform* attacker, bool melee) override {
    if (hitPoints <= 0) return;
    hitPoints -= damage;
    lastDamage = damage;
    hadAttacker = attacker != nullptr;
    lastMelee = melee;
    ++blows;
  }
  float hitPointsLeft() const override { return hitPoints; }
};

}  // namespace

ENG_DEFINE_COMPONENT(ScriptFoe, Component) {}

namespace {

// A script played the way the runner plays it: a frame, then the actions due.
struct ScriptRun : testing::Test {
  TestApp t;
  LevelScript script;
  void Load(const std::string& text) {
    std::string error;
    ASSERT_TRUE(LevelScript::Parse(text, "play.txt", script, error)) << error;
  }
  void Frame() {
    t.Frames(1);
    script.RunDue(t.app().clock().unscaledTime());
  }
  // Frames on which the button was held, out of `frames`.
  int HeldFrames(std::string_view button, int frames) {
    int held = 0;
    for (int i = 0; i < frames; ++i) {
      Frame();
      held += Input::GetButton(button);
    }
    return held;
  }
};

TEST_F(ScriptRun, AHoldKeepsTheButtonDownForItsSecondsAndThenLetsGo) {
  Load("0.5 hold Throw Grenade 0.5\n");
  int firstHeld = -1, lastHeld = -1, downs = 0;
  for (int i = 1; i <= 120; ++i) {
    Frame();
    if (Input::GetButton("Throw Grenade")) {
      if (firstHeld < 0) firstHeld = i;
      lastHeld = i;
    }
    downs += Input::GetButtonDown("Throw Grenade");
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(firstHeld, 31) << "told after frame 30 (0.5 s), seen on the next";
  EXPECT_EQ(lastHeld - firstHeld + 1, 30) << "half a second at 60 frames a second";
  EXPECT_TRUE(script.finished());
}

TEST_F(ScriptRun, FireHoldsTheFireButton) {
  Load("0 fire 0.25\n");
  EXPECT_EQ(HeldFrames("Fire", 60), 15);
}

TEST_F(ScriptRun, AHoldOfNoTimeIsOneFramesPress) {
  Load("0 hold Reload 0\n");
  EXPECT_EQ(HeldFrames("Reload", 10), 1);
}

TEST_F(ScriptRun, AButtonHeldAgainStaysDownUntilTheLaterEnd) {
  Load("0 hold Forward 1\n0.5 hold Forward 0.1\n");
  EXPECT_EQ(HeldFrames("Forward", 120), 60) << "the short hold inside the long one ends nothing";
}

TEST_F(ScriptRun, AnAxisHoldsItsValueAndThenCentres) {
  Load("0 axis Joystick Move Y -0.75 1\n");
  int at = 0;
  for (int i = 0; i < 90; ++i) {
    Frame();
    float v = Input::GetAxis("Joystick Move Y");
    if (v != 0) {
      EXPECT_FLOAT_EQ(v, -0.75f);
      ++at;
    }
  }
  EXPECT_EQ(at, 60);
  EXPECT_EQ(Input::GetAxis("Joystick Move Y"), 0);
}

TEST_F(ScriptRun, ALookTurnsByItsDegreesThroughTheMouseAxes) {
  // Full deflection turns 3 degrees a frame at the default sensitivity: 20 degrees right
  // take seven frames, the last one a part, while 6 degrees down take two.
  Load("0 look 20 -6\n");
  float yaw = 0, pitch = 0;
  int frames = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    float x = Input::GetAxis("Mouse X"), y = Input::GetAxis("Mouse Y");
    EXPECT_LE(std::fabs(x), 1.0f);
    EXPECT_LE(std::fabs(y), 1.0f);
    yaw += x * LookTurn::kDegreesPerUnit;
    pitch += y * LookTurn::kDegreesPerUnit;
    frames += x != 0 || y != 0;
  }
  EXPECT_NEAR(yaw, 20, 1e-3);
  EXPECT_NEAR(pitch, -6, 1e-3);
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0) << "the axes are centred afterwards";
  EXPECT_TRUE(script.finished());
}

TEST_F(ScriptRun, LooksThatOverlapAddUp) {
  Load("0 look 30 0\n0.05 look -10 0\n");
  float yaw = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    yaw += Input::GetAxis("Mouse X") * LookTurn::kDegreesPerUnit;
  }
  EXPECT_NEAR(yaw, 20, 1e-3);
}

// Enemies as the scenes will hold them: the damage component on the root or on a child.
struct ScriptKill : ScriptRun {
  ScriptFoe* Foe(const std::string& name, bool onChild, float hitPoints) {
    GameObject* o = GameObject::Create(name);
    o->SetTag("Enemy");
    GameObject* holder = o;
    if (onChild) {
      holder = GameObject::Create(name + " body");
      holder->transform().SetParent(&o->transform(), false);
    }
    auto* foe = holder->AddComponent<ScriptFoe>();
    foe->hitPoints = hitPoints;
    return foe;
  }
};

TEST_F(ScriptKill, DealsLethalDamageThroughTheDamageComponent) {
  ScriptFoe* dead = Foe("Fallen", false, 0);
  ScriptFoe* foe = Foe("Soldier", true, 130);
  Load("0 kill\n");
  Frame();
  EXPECT_EQ(dead->blows, 0) << "a fallen enemy is passed over";
  EXPECT_EQ(foe->blows, 1);
  EXPECT_FLOAT_EQ(foe->lastDamage, 131) << "one more than it has left";
  EXPECT_FALSE(foe->alive());
  EXPECT_FALSE(foe->hadAttacker);
  EXPECT_FALSE(foe->lastMelee);
  EXPECT_TRUE(t.Logged({"script: ", "Soldier takes 131 lethal damage"}));
}

TEST_F(ScriptKill, WithNoOneLeftItSaysSo) {
  Foe("Fallen", false, 0);
  Load("0 kill\n");
  Frame();
  EXPECT_TRUE(t.Logged({"script line 1: kill: no living enemy"}));
}

// Copies of a prefab round the player: on the ring, on ground a path reaches (never the
// roof of the block standing in the ring), and a prefab that cannot be made told once.
struct ScriptSpawn : ScriptRun {
  GameObject* player = nullptr;
  void SetUp() override {
    GameObject* ground = GameObject::Create("Ground");
    auto* source = ground->AddComponent<NavMeshSource>();
    source->shape = NavMeshSource::Shape::Quad;
    source->size = {120, 0, 120};
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition({0, 3, 32});
    block->AddComponent<BoxCollider>()->SetSize({30, 6, 16});
    player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition({5, 0, -3});
  }
  std::vector<GameObject*> Spawned() {
    std::vector<GameObject*> out;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy"))
      if (o->name() == "Soldier") out.push_back(o);
    return out;
  }
};

TEST_F(ScriptSpawn, PutsTheCopiesOnTheRingOnReachableGround) {
  Load("0 spawn Soldier 12\n");
  Frame();
  std::vector<GameObject*> soldiers = Spawned();
  ASSERT_EQ(soldiers.size(), 12u);
  for (GameObject* s : soldiers) {
    Vector3 p = s->transform().position();
    float d = glm::length(Vector3{p.x, 0, p.z} - player->transform().position());
    EXPECT_GE(d, LevelScript::kSpawnNearest * 0.9f) << s->name();
    EXPECT_LE(d, LevelScript::kSpawnFarthest + 0.5f) << s->name();
    EXPECT_LT(std::abs(p.y), 0.5f) << "on the ground, not the block's roof, at " << p.x << ", " << p.z;
    EXPECT_TRUE(s->activeInHierarchy());
  }
  EXPECT_TRUE(t.Logged({"script: ", "spawned 12 'Soldier' round the player"}));
}

TEST_F(ScriptSpawn, APrefabThatCannotBeMadeIsToldOnce) {
  Load("0 spawn No Such Prefab 5\n");
  Frame();
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(t.CountLogged("script line 1: spawn: the prefab 'No Such Prefab' cannot be made"), 1);
}

TEST_F(ScriptSpawn, WithoutAPlayerItSaysSo) {
  GameObject::Destroy(player);
  Frame();
  Load("0 spawn Soldier 2\n");
  Frame();
  EXPECT_TRUE(Spawned().empty());
  EXPECT_TRUE(t.Logged({"script line 1: spawn: no player to spawn round"}));
}

}  // namespace
