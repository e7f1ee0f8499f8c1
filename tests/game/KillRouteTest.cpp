// The kits' enemies dying in the real gameplay scenes: the kill reaches the objectives or
// the arcade count, and the first kills bring the numbered taunt.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/game/HeadlessRun.h"
#include "engine/core/GameObject.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/squad/SquadHealth.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Kills bare enemies in real gameplay scenes and checks where the death is counted. Start loads a
// level through the game's own start-up, Enemy puts a kit's damage receiver on a new object, and a
// large hit then has to reach the objectives or the arcade spawner. Taunting tells whether the
// taunt has been scheduled. The mode and level are statics, so the fixture saves them and restores
// them afterwards.
struct KillRoute : ::testing::Test {
  std::unique_ptr<TestApp> t;
  bool story = LevelSelectionScript::StoryMode, survival = LevelSelectionScript::SurvivalMode;
  int level = LevelManegs::Levelindex;
  ~KillRoute() override {
    // The app goes first, while the statics still describe the level it was playing; as a member
    // it would otherwise be destroyed after they had been put back.
    t.reset();
    LevelSelectionScript::StoryMode = story;
    LevelSelectionScript::SurvivalMode = survival;
    LevelManegs::Levelindex = level;
  }
  void Start(const char* mode, int index) {
    t = std::make_unique<TestApp>();
    RunOptions o;
    // Gives the optional a value for Parse to write into.
    o.mode.emplace();
    ASSERT_TRUE(PlayModes::Parse(mode, *o.mode));
    o.level = index;
    ASSERT_TRUE(StartFirstScene(o));
    t->Frames(1);
    ASSERT_TRUE(GameManager::instance);
  }
  template <class Receiver>
  Receiver* Enemy(const char* name) {
    GameObject* o = GameObject::Create(name);
    return o->AddComponent<Receiver>();
  }
  // Asks whether the call is pending, not whether it has run, so the tests check it right after
  // the hit without another frame.
  bool Taunting() const { return GameManager::instance->IsInvoking("playmksfirst"); }
};

TEST_F(KillRoute, ACampaignSoldierIsAProgressEventAndTauntsOnlyNearTheTarget) {
  Start("campaign", 3);
  ObjectivesHandler* objectives = ObjectivesHandler::instance.get();
  ASSERT_NE(objectives, nullptr);
  // With at least 5 needed, 4 or more remain after the first kill, which is above the 3 at which
  // soldiers start to taunt.
  ASSERT_GT(objectives->TotalEnemies, 4) << "the level needs more kills than the taunts cover";
  const int needed = objectives->TotalEnemies;
  auto* soldier = Enemy<EnemyDamage>("Soldier");
  t->Frames(1);
  soldier->ApplyDamage(1000, nullptr, false);
  EXPECT_EQ(objectives->TotalEnemies3, 1);
  EXPECT_EQ(objectives->TotalEnemies, needed - 1);
  EXPECT_FALSE(Taunting()) << "soldiers taunt by the kills still needed";
  // A squad member taunts by the kills so far: this is the second.
  auto* squad = Enemy<SquadHealth>("Squad");
  t->Frames(1);
  squad->ApplyDamage(1000, nullptr, false);
  EXPECT_EQ(objectives->TotalEnemies3, 2);
  EXPECT_TRUE(Taunting());
}

TEST_F(KillRoute, AnArcadeSoldierCountsAKillAndTauntsForTheFirstThree) {
  Start("arcade", 5);
  GameControllerMap* spawner = GameControllerMap::instance.get();
  ASSERT_NE(spawner, nullptr);
  auto* soldier = Enemy<EnemyDamage>("Soldier");
  t->Frames(1);
  const int before = spawner->kill_enemies;
  // Nothing may be pending yet, or the check at the end could pass without this kill.
  ASSERT_FALSE(Taunting());
  soldier->ApplyDamage(1000, nullptr, false);
  // The second hit lands on a dead soldier and must not be counted again.
  soldier->ApplyDamage(1000, nullptr, false);
  EXPECT_EQ(spawner->kill_enemies, before + 1) << "one death, one kill";
  EXPECT_TRUE(Taunting());
}

}  // namespace
