// Whole levels played by the autopilot on the real scenes, headless, through the named
// inputs only: it wins them within the level clock, and a player who stands still dies into
// the failure panel. A scene without the player rig (a camera tagged "MainCamera" and a
// player with a damage component) has nothing to play with: the cases skip, saying so.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "apps/game/Autopilot.h"
#include "apps/game/HeadlessRun.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimeController.h"
#include "kit/combat/DamageReceiver.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

struct AutopilotLevel : testing::Test {
  std::unique_ptr<TestApp> t;

  // Enters the level as the front end would; false when the scene has no rig to play.
  bool Start(PlayMode mode, int level) {
    t = std::make_unique<TestApp>();
    RunOptions o;
    o.mode = mode;
    o.level = level;
    EXPECT_TRUE(StartFirstScene(o));
    t->Frames(1);
    EXPECT_TRUE(GameManager::instance) << "the gameplay scene did not load";
    GameObject* player = GameObject::FindWithTag("Player");
    return GameObject::FindWithTag("MainCamera") && player && DamageReceiver::Find(*player);
  }
  // The level clock and a little over, or ten minutes in a level without one.
  static double Limit() {
    float clock = TimeController::Instance ? TimeController::Instance->timeToCompleteLevel : 0;
    return (clock > 0 ? clock : 600) + 10;
  }
  // Plays until the mission ends or the limit passes.
  GameManager::Ending Play(Autopilot* pilot) {
    const int64_t frames = std::llround(Limit() * 60);
    for (int64_t i = 0; i < frames && GameManager::instance->ending() == GameManager::Ending::None; ++i) {
      t->Frames(1);
      if (pilot) pilot->Tick(t->app().clock().unscaledTime());
    }
    return GameManager::instance ? GameManager::instance->ending() : GameManager::Ending::None;
  }
  bool PanelWithin(const char* name, double seconds) {
    for (int64_t i = 0; i < std::llround(seconds * 60); ++i) {
      if (GameObject::Find(name)) return true;
      t->Frames(1);
    }
    return GameObject::Find(name) != nullptr;
  }
};

constexpr const char* kNoRig = "the scene has no player rig yet: nothing for the autopilot to play with";

TEST_F(AutopilotLevel, WinsArcadeMapZeroLevelZeroWithinTheClock) {
  if (!Start(PlayMode::Arcade, 0)) GTEST_SKIP() << kNoRig;
  Autopilot pilot;
  EXPECT_EQ(Play(&pilot), GameManager::Ending::Success);
  EXPECT_TRUE(PanelWithin("SuccessPanel", 10));
}

TEST_F(AutopilotLevel, WinsCampaignLevelThreeWithinTheClock) {
  if (!Start(PlayMode::Campaign, 3)) GTEST_SKIP() << kNoRig;
  Autopilot pilot;
  EXPECT_EQ(Play(&pilot), GameManager::Ending::Success);
  EXPECT_TRUE(PanelWithin("SuccessPanel", 10));
}

TEST_F(AutopilotLevel, APlayerWhoStandsStillDiesIntoTheFailurePanel) {
  if (!Start(PlayMode::Arcade, 0)) GTEST_SKIP() << kNoRig;
  EXPECT_EQ(Play(nullptr), GameManager::Ending::Failure);
  GameObject* player = GameObject::FindWithTag("Player");
  DamageReceiver* self = player ? DamageReceiver::Find(*player) : nullptr;
  EXPECT_TRUE(self && !self->alive()) << "down, not out of time";
  EXPECT_TRUE(PanelWithin("FailedPanel", 10));
}

}  // namespace
