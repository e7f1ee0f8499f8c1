// The enemies' strength by level and what the game does when a kit's enemy dies.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/actors/EnemyStrength.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/KillRouting.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "kit/combat/EnemyTuning.h"
#include "kit/enemies/EnemyDamage.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Checks the numbers that decide how strong an enemy is and whether its death brings a taunt, then
// the kill path itself. EnemyStrength::For and KillRouting::Taunts are called with explicit
// arguments from two tables, so those tests need no scene. The PlayedLevel tests instead go
// through the static mode and level that PlayModes::Enter changes, which the fixture saves and
// puts back. The last test runs a small app and follows KillRouting::KillOne from the chosen enemy
// to the spawner's count.
struct StrengthRow {
  const char* name;
  PlayMode mode;
  int level;
  // Campaign hit points grow by 9 a level, so level 3 gives 50 + 27 = 77. Arcade rows first divide
  // n by m + 1 and drop the remainder. Their bonus and growth are multiplied by q - 1: level 53
  // has q = 7, hence 0.3 * 6. The first two values are checked on squads, shotGrowth on soldiers.
  float squadHitPoints, bulletBonus, shotGrowth;
  bool randomDouble;
};

// n is the level index, q the arcade quota (level within the map + 2), m the map number.
const StrengthRow kRows[] = {
    {"CampaignLevel0", PlayMode::Campaign, 0, 50, 0.3f, 0, false},
    {"CampaignLevel3", PlayMode::Campaign, 3, 50 + 27, 0.3f, 0, false},
    {"CampaignLevel14", PlayMode::Campaign, 14, 50 + 126, 0.3f, 0, false},
    {"SurvivalPlaysAsCampaign", PlayMode::Survival, 8, 50 + 72, 0.3f, 0, false},
    {"ArcadeMap0Level0", PlayMode::Arcade, 0, 50, 0.3f * 1, 0.03f * 1, true},
    {"ArcadeMap0Level23", PlayMode::Arcade, 23, 50 + 9 * 23, 0.3f * 24, 0.03f * 24, true},
    // Map 1, level 1 of it: n = 25, 25 / 2 = 12 (integer division), q = 3.
    {"ArcadeMap1Level1", PlayMode::Arcade, 25, 50 + 9 * 12, 0.3f * 2, 0.03f * 2, true},
    // Map 2, level 5 of it: n = 53, 53 / 3 = 17, q = 7.
    {"ArcadeMap2Level5", PlayMode::Arcade, 53, 50 + 9 * 17, 0.3f * 6, 0.03f * 6, true},
    // Map 6, its last level: n = 167, 167 / 7 = 23, q = 25.
    {"ArcadeMap6Level23", PlayMode::Arcade, 167, 50 + 9 * 23, 0.3f * 24, 0.03f * 24, true},
};

class EnemyStrengthTable : public testing::TestWithParam<StrengthRow> {};

TEST_P(EnemyStrengthTable, SquadsAndSoldiersGetTheRowOfTheirModeAndLevel) {
  const StrengthRow& r = GetParam();
  const EnemyTuning::Strength squad = EnemyStrength::For(EnemyKind::Squad, r.mode, r.level);
  // The optional must hold a value before the next line dereferences it; ASSERT leaves the test
  // here if it is empty.
  ASSERT_TRUE(squad.hitPoints.has_value());
  EXPECT_FLOAT_EQ(*squad.hitPoints, r.squadHitPoints);
  EXPECT_FLOAT_EQ(squad.bulletBonus, r.bulletBonus);
  const EnemyTuning::Strength soldier = EnemyStrength::For(EnemyKind::Soldier, r.mode, r.level);
  EXPECT_FALSE(soldier.hitPoints.has_value()) << "soldiers keep the scene's hit points";
  EXPECT_FLOAT_EQ(soldier.shotDamageGrowth, r.shotGrowth);
  EXPECT_EQ(soldier.randomDoubleDamage, r.randomDouble);
}

// GoogleTest appends the row's name to the test name, so names must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, EnemyStrengthTable, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule the game installs reads the mode and level being played when an enemy wakes.
struct PlayedLevel : testing::Test {
  // The member initialisers save the statics before the test body can call PlayModes::Enter.
  bool story = LevelSelectionScript::StoryMode, survival = LevelSelectionScript::SurvivalMode;
  int level = LevelManegs::Levelindex;
  // Runs even when an ASSERT ends the body early, so the mode and level of one test never leak
  // into the next in the same process.
  ~PlayedLevel() override {
    LevelSelectionScript::StoryMode = story;
    LevelSelectionScript::SurvivalMode = survival;
    LevelManegs::Levelindex = level;
  }
};

TEST_F(PlayedLevel, TheInstalledRuleFollowsTheLevelBeingPlayed) {
  PlayModes::Enter(PlayMode::Arcade, 25);
  auto squad = EnemyTuning::For(EnemyKind::Squad);
  ASSERT_TRUE(squad && squad->hitPoints);
  EXPECT_FLOAT_EQ(*squad->hitPoints, 50 + 9 * 12);
  // Asking again for the same kind after the switch must give 77 instead of 158, which shows that
  // the answer is worked out on each call and not kept from the first.
  PlayModes::Enter(PlayMode::Campaign, 3);
  squad = EnemyTuning::For(EnemyKind::Squad);
  ASSERT_TRUE(squad && squad->hitPoints);
  EXPECT_FLOAT_EQ(*squad->hitPoints, 50 + 27);
  EXPECT_FALSE(EnemyTuning::For(EnemyKind::Soldier)->randomDoubleDamage);
}

struct TauntRow {
  const char* name;
  EnemyKind kind;
  PlayMode mode;
  // Only one of the two counters decides in each row: stillNeeded for campaign and survival
  // soldiers, killsSoFar for the others. In the rows a deciding counter of 3 or less taunts, while
  // 4 or 5 does not.
  int killsSoFar, stillNeeded;
  bool taunts;
};

const TauntRow kTaunts[] = {
    {"ArcadeSoldierThirdKill", EnemyKind::Soldier, PlayMode::Arcade, 3, 0, true},
    {"ArcadeSoldierFourthKill", EnemyKind::Soldier, PlayMode::Arcade, 4, 0, false},
    // Campaign soldiers count what the objectives still need, not the kills.
    {"CampaignSoldierFirstKillOfMany", EnemyKind::Soldier, PlayMode::Campaign, 1, 5, false},
    {"CampaignSoldierThreeStillNeeded", EnemyKind::Soldier, PlayMode::Campaign, 7, 3, true},
    {"SurvivalSoldierNoneNeeded", EnemyKind::Soldier, PlayMode::Survival, 12, 0, true},
    // Squads count the kills so far in every mode.
    {"CampaignSquadFirstKill", EnemyKind::Squad, PlayMode::Campaign, 1, 5, true},
    {"CampaignSquadFourthKill", EnemyKind::Squad, PlayMode::Campaign, 4, 0, false},
    {"ArcadeSquadSecondKill", EnemyKind::Squad, PlayMode::Arcade, 2, 0, true},
};

class TauntTable : public testing::TestWithParam<TauntRow> {};

TEST_P(TauntTable, TheNumberedTauntFollowsTheCountersOfTheKind) {
  const TauntRow& r = GetParam();
  EXPECT_EQ(KillRouting::Taunts(r.kind, r.mode, r.killsSoFar, r.stillNeeded), r.taunts);
}

INSTANTIATE_TEST_SUITE_P(Kills, TauntTable, testing::ValuesIn(kTaunts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayedLevel, KillOnePrefersASoldierAndItsDeathReachesTheArcadeCount) {
  TestApp test;
  // The app is a local, so it is gone before the fixture's destructor puts the mode and level
  // back.
  PlayModes::Enter(PlayMode::Arcade, 0);
  // An arcade spawner that never spawns: the quota is out already.
  GameObject* spawnerObject = GameObject::Create("Spawner");
  // The object is switched off before it gets its spawner, and the test sets the instance pointer
  // by hand below.
  spawnerObject->SetActive(false);
  auto* spawner = spawnerObject->AddComponent<GameControllerMap>();
  spawner->total_enemies = spawner->current_enemies = 5;
  GameControllerMap::instance = spawner;

  GameObject* standIn = GameObject::Create("StandIn");
  standIn->SetTag("Enemy");
  auto* routing = standIn->AddComponent<KillRouting>();
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  GameObject* soldier = GameObject::Create("Soldier");
  auto* damage = soldier->AddComponent<EnemyDamage>();
  // A single KillOne must be enough, however many hit points are left.
  damage->hitPoints = 250;
  // Gives the new components a frame to wake before the first kill.
  test.Frames(1);

  ASSERT_TRUE(KillRouting::KillOne());
  EXPECT_TRUE(damage->dead());
  EXPECT_FALSE(routing->dead);
  EXPECT_EQ(spawner->kill_enemies, 1);
  EXPECT_TRUE(test.Logged({"is down (killed by Player)"}));
  // With the soldier gone, the stand-in is next.
  ASSERT_TRUE(KillRouting::KillOne());
  EXPECT_TRUE(routing->dead);
  EXPECT_EQ(spawner->kill_enemies, 2);
  // The static handle was set by hand, so it is cleared by hand; a later test must not find this
  // spawner.
  GameControllerMap::instance.reset();
}

}  // namespace
