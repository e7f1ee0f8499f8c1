// The trailer scene: its fixed-time steps in scaled time, the dog's one contact with the
// trigger and the load of "GameScene" at the end, with and without that scene in the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/AggrasiveDogPet.h"
#include "game/actors/TrailerScene.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

GameObject* At(const std::string& name, Vector3 where, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->transform().SetLocalPosition(where);
  return o;
}

// A content folder holding only the scene the trailer goes on to, or nothing at all.
struct Content {
  std::string dir = testing_support::MakeTempDir("sh-trailer-");
  explicit Content(bool withGameScene) {
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/scenes/build.json") << (withGameScene ? R"({ "scenes": ["GameScene"] })"
                                                                  : R"({ "scenes": [] })");
    if (withGameScene)
      std::ofstream(dir + "/scenes/GameScene.json") << R"({ "objects": [ { "id": 1, "name": "Street" } ] })";
  }
  ~Content() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ApplicationOptions Options() const {
    ApplicationOptions o;
    o.contentDir = dir;
    return o;
  }
};

// The trailer's cast: two cameras, the dog (attacking behaviour, its bark source and a body
// tagged "Dog"), the soldier alive and dead, the player, the dog's target, the attack
// sound's object, the loading overlay, and the trailer with its trigger far from the dog.
class Trailer : public ::testing::Test {
 protected:
  explicit Trailer(bool withGameScene = false) : content(withGameScene), t(content.Options()) {}

  Content content;
  TestApp t;
  GameObject *mainCamera = nullptr, *camera = nullptr, *dog = nullptr, *spot = nullptr, *alive = nullptr,
             *dead = nullptr, *player = nullptr, *victim = nullptr, *attackAudio = nullptr, *loading = nullptr,
             *trailer = nullptr;
  AggrasiveDogPet* pet = nullptr;
  TrailerScene* scene = nullptr;

  void SetUp() override {
    mainCamera = At("MainCamera", {0, 2, -10});
    camera = At("Camera", {5, 2, -10});
    player = At("Player", {0, 0, -5});
    spot = At("TPSObject", {1, 0, -1}, player);
    dog = At("Dog", {0, 0, 0});
    dog->SetTag("Dog");
    dog->AddComponent<NavMeshAgent>();
    dog->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    dog->AddComponent<CapsuleCollider>()->SetCenter({0, 0.4f, 0});
    dog->AddComponent<Rigidbody>()->SetKinematic(true);
    pet = dog->AddComponent<AggrasiveDogPet>();
    pet->tps_player = spot;
    pet->fps_player = player;
    alive = At("SoldierAlive", {0, 0, 20});
    dead = At("SoldierDead", {0, 0, 20});
    dead->SetActive(false);
    victim = At("SoldierDogObj", {0, 0, 20});
    attackAudio = At("AttackAudio", {0, 0, 0});
    attackAudio->SetActive(false);
    loading = At("Loading", {0, 0, 0});
    loading->SetActive(false);
    trailer = At("Trailer", {0, 0, 40});
    trailer->AddComponent<BoxCollider>()->SetTrigger(true);
    scene = trailer->AddComponent<TrailerScene>();
    scene->MainCamera = mainCamera;
    scene->Camera = camera;
    scene->Dog = dog;
    scene->soliderAlive = alive;
    scene->soliderDead = dead;
    scene->player = player;
    scene->soliderDogObj = victim;
    scene->AttackAudio = attackAudio;
    scene->Loading = loading;
  }
  void TearDown() override { Time::SetTimeScale(1); }

  void DogReachesTheTrigger() { dog->transform().SetPosition(trailer->transform().position()); }
  void DogLeavesTheTrigger() { dog->transform().SetPosition({0, 0, 0}); }
  std::string Active() const { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : ""; }
};

struct Start {
  const char* name;
  double frozenSeconds;  // at time scale 0 from the first frame
};

class TrailerTimes : public Trailer, public ::testing::WithParamInterface<Start> {};

TEST_P(TrailerTimes, TheStepsComeAtTheirScaledTimes) {
  const double frozen = GetParam().frozenSeconds;
  if (frozen > 0) Time::SetTimeScale(0);
  t.Frames(1);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(dog->activeSelf());
  EXPECT_FALSE(alive->activeSelf());
  EXPECT_FALSE(player->activeSelf());
  EXPECT_TRUE(mainCamera->activeSelf());
  if (frozen > 0) {
    t.Advance(frozen);
    EXPECT_TRUE(mainCamera->activeSelf()) << "nothing happens while the time scale is 0";
    EXPECT_FALSE(camera->activeSelf());
    Time::SetTimeScale(1);
  }
  t.Advance(21.9);
  EXPECT_TRUE(mainCamera->activeSelf());
  t.Advance(0.2);
  EXPECT_FALSE(mainCamera->activeSelf());
  for (GameObject* o : {camera, dog, alive, player}) EXPECT_TRUE(o->activeSelf()) << o->name();
  t.Advance(3.8);
  EXPECT_FALSE(attackAudio->activeSelf());
  t.Advance(0.2);
  EXPECT_TRUE(attackAudio->activeSelf());
  t.Advance(1.8);
  EXPECT_FALSE(pet->isEnemyMood);
  t.Advance(0.2);
  EXPECT_FALSE(attackAudio->activeSelf());
  EXPECT_EQ(pet->Target.get(), victim);
  EXPECT_TRUE(pet->isEnemyMood);
  EXPECT_TRUE(pet->snifmood);
  EXPECT_FLOAT_EQ(pet->navstopdistance, 3);
  EXPECT_FALSE(scene->ending()) << "nothing ends until the dog comes";
}

INSTANTIATE_TEST_SUITE_P(Starts, TrailerTimes,
                         ::testing::Values(Start{"Running", 0}, Start{"FrozenForAMinute", 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Trailer, TheDogsFirstContactEndsTheTrailerAndASecondIsIgnored) {
  t.Advance(28.1);
  DogReachesTheTrigger();
  t.Frames(2);
  ASSERT_TRUE(scene->ending());
  t.Advance(1);
  DogLeavesTheTrigger();
  t.Frames(2);
  DogReachesTheTrigger();  // a second contact, 1 s after the first
  t.Frames(2);
  t.Advance(2.4 - 1.1);
  EXPECT_TRUE(alive->activeSelf());
  t.Advance(0.2);
  EXPECT_EQ(pet->Target.get(), spot) << "the dog turns back to its player";
  EXPECT_FALSE(alive->activeSelf());
  EXPECT_TRUE(dead->activeSelf());
  t.Advance(4.5 - 2.6);
  EXPECT_TRUE(dog->GetComponent<AudioSource>()->enabled());
  t.Advance(0.2);
  EXPECT_FALSE(dog->GetComponent<AudioSource>()->enabled());
  Time::SetTimeScale(0.5f);  // whatever held the time, the load restores it
  t.Advance(2 * (11 - 4.7) - 0.2);
  EXPECT_EQ(t.CountLogged("TrailerScene: the trailer is over"), 0);
  t.Advance(0.4);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // This build has no "GameScene": both the scene manager and the trailer say so, and the
  // overlay does not hang over a load that never comes.
  EXPECT_TRUE(t.Logged({"no scene named 'GameScene'"}));
  EXPECT_EQ(t.CountLogged("TrailerScene: the trailer is over but \"GameScene\" cannot be loaded"), 1);
  EXPECT_FALSE(loading->activeSelf());
  t.Advance(3);
  EXPECT_EQ(t.CountLogged("TrailerScene: the trailer is over"), 1) << "the second contact asked for nothing";
  EXPECT_TRUE(trailer->activeInHierarchy());
}

class TrailerWithTheGameScene : public Trailer {
 protected:
  TrailerWithTheGameScene() : Trailer(true) {}
};

TEST_F(TrailerWithTheGameScene, LoadSceneRestoresTheTimeScaleAndLoadsGameScene) {
  t.Frames(1);
  Time::SetTimeScale(0);
  scene->LoadScene();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(loading->activeSelf());
  t.Frames(5);
  EXPECT_EQ(Active(), "GameScene");
  EXPECT_TRUE(GameObject::Find("Street"));
}

}  // namespace
