// Whole levels fought on the real scenes: the autopilot plays through the named inputs a
// person's controls drive, the soldiers walk the nav mesh and shoot back, and the level
// ends the way a player would see it end.
#include <gtest/gtest.h>

#include <vector>

#include <memory>
#include <string>

#include "apps/game/Autopilot.h"
#include "apps/game/HeadlessRun.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimeController.h"
#include "game/shared/PlayModes.h"
#include "kit/fps/DamageIndicator.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

struct Fight {
  const char* mode;
  int level;
  bool autoplay;
  const char* panel;          // the result panel the level ends on
  GameManager::Ending ending;
  AutopilotStyle style = AutopilotStyle::Expert;
  friend std::ostream& operator<<(std::ostream& out, const Fight& f) {
    return out << f.mode << " " << f.level
               << (f.autoplay ? std::string(" with the autopilot as ") + AutopilotPerson::Name(f.style)
                              : std::string(" standing still"));
  }
};

class FightTest : public ::testing::TestWithParam<Fight> {
 protected:
  std::unique_ptr<TestApp> t;
  std::unique_ptr<Autopilot> pilot;

  void Start(const Fight& f) {
    t = std::make_unique<TestApp>();
    RunOptions o;
    o.mode.emplace();
    ASSERT_TRUE(PlayModes::Parse(f.mode, *o.mode));
    o.level = f.level;
    ASSERT_TRUE(StartFirstScene(o));
    t->Frames(1);
    if (f.autoplay) pilot = std::make_unique<Autopilot>(f.style, 7);
  }
  // Plays frame by frame until the panel shows or `seconds` of real time have gone.
  bool PlayUntilPanel(const char* panel, double seconds) {
    const double end = Time::unscaledTime() + seconds;
    while (Time::unscaledTime() < end) {
      t->Frames(1);
      if (pilot) pilot->Tick(Time::unscaledTime());
      if (GameObject* p = GameObject::Find(std::string("Canvas/") + panel); p && p->activeInHierarchy()) return true;
    }
    return false;
  }
};

TEST_P(FightTest, EndsOnItsPanelBeforeTheClockDoes) {
  const Fight& f = GetParam();
  Start(f);
  ASSERT_TRUE(GameManager::instance);
  ASSERT_TRUE(TimeController::Instance);
  const float limit = TimeController::Instance->TotalTime;
  ASSERT_GT(limit, 0);
  // The result panel comes five seconds after the level is decided; the clock must not
  // have been what decided it.
  ASSERT_TRUE(PlayUntilPanel(f.panel, limit + 20)) << "no " << f.panel << " within the clock";
  // A won level cannot have been lost to the clock first (time-up is final); a lost one
  // must have been lost to the soldiers, not to the clock.
  EXPECT_EQ(GameManager::instance->ending(), f.ending);
  if (f.ending == GameManager::Ending::Success) {
    EXPECT_GT(Prefs::GetInt("TotalEarning", 0), 0) << "coins paid";
    if (pilot) {
      // The panel stands over a switched-off camera; asked to, the autopilot still goes on.
      pilot->SetContinue(true);
      const int loads = t->CountLogged("loaded (build index");
      for (int i = 0; i < 1800 && t->CountLogged("loaded (build index") == loads; ++i) {
        t->Frames(1);
        pilot->Tick(Time::unscaledTime());
      }
      EXPECT_TRUE(t->Logged({"autopilot: going on to the next level"}));
      EXPECT_GT(t->CountLogged("loaded (build index"), loads) << "the next level loads";
    }
  } else {
    for (const char* line : {"the player is down", "the revival offer ran out", "the player died"})
      EXPECT_EQ(t->CountLogged(line), 1) << line;
    EXPECT_GT(TimeController::Instance->timeToCompleteLevel, 0) << "the clock ran out first";
  }
}

// The second half of the campaign: each mission is won by the autopilot within its clock and
// lost by a player who never touches the controls, to the soldiers or to the clock.
struct LateMission : FightTest {};

TEST_P(LateMission, IsWonByTheAutopilotAndLostStandingStill) {
  const Fight& f = GetParam();
  Start(f);
  ASSERT_TRUE(TimeController::Instance);
  const float limit = TimeController::Instance->TotalTime;
  ASSERT_TRUE(PlayUntilPanel(f.panel, limit + 20)) << "no " << f.panel << " within the clock";
  EXPECT_EQ(GameManager::instance->ending(), f.ending);
  EXPECT_EQ(t->CountLogged("has no receiver"), 0);
  EXPECT_EQ(t->CountLogged("no kill target for mission"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Missions, LateMission,
    ::testing::ValuesIn([] {
      std::vector<Fight> fights;
      for (int level = 9; level <= 14; ++level) {
        fights.push_back(Fight{"campaign", level, true, "SuccessPanel", GameManager::Ending::Success});
        fights.push_back(Fight{"campaign", level, false, "FailedPanel", GameManager::Ending::Failure});
      }
      return fights;
    }()),
    [](const auto& info) {
      return "Level" + std::to_string(info.param.level) + (info.param.autoplay ? "Autopilot" : "StandingStill");
    });

// Survival has no end but the player's: the autopilot must hold out, taking kits, the
// restock when the rounds run out and the revival offer when it goes down.
struct SurvivalFight : FightTest {};

TEST_F(SurvivalFight, TheAutopilotHoldsOutTwoAndAHalfMinutes) {
  Start(Fight{"survival", 0, true, "FailedPanel", GameManager::Ending::Failure});
  // The ad controllers a player's run has from the start screen, with videos to watch.
  ASSERT_TRUE(ad_test::AdsAnswering(*t, "grant"));
  EXPECT_FALSE(PlayUntilPanel("FailedPanel", 150)) << "the failure panel came up";
  EXPECT_EQ(t->CountLogged("the player died"), 0);
  EXPECT_GE(t->CountLogged("is down (killed by"), 10) << "it fought";
  // The HUD and the panels found under the names the scenes give them.
  EXPECT_GE(t->CountLogged("the player used a first-aid kit"), 1);
  EXPECT_GE(t->CountLogged("autopilot: out of ammunition; taking the restock"), 1);
  EXPECT_EQ(t->CountLogged("autopilot: using a first-aid kit"), t->CountLogged("the player used a first-aid kit"))
      << "no tap on the kit button without a kit";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FightTest,
    ::testing::Values(
        Fight{"arcade", 0, true, "SuccessPanel", GameManager::Ending::Success},
        Fight{"campaign", 3, true, "SuccessPanel", GameManager::Ending::Success},
        // Level 2 opens on an intro shot the scenes have no camera for; mission 8
        // (level 4) shows and hides the grenade hand, never the weapon.
        Fight{"campaign", 2, true, "SuccessPanel", GameManager::Ending::Success},
        Fight{"campaign", 4, true, "SuccessPanel", GameManager::Ending::Success},
        Fight{"arcade", 0, false, "FailedPanel", GameManager::Ending::Failure},
        // The early levels are a person's to win.
        Fight{"campaign", 0, true, "SuccessPanel", GameManager::Ending::Success, AutopilotStyle::Person},
        Fight{"campaign", 3, true, "SuccessPanel", GameManager::Ending::Success, AutopilotStyle::Person},
        Fight{"arcade", 3, true, "SuccessPanel", GameManager::Ending::Success, AutopilotStyle::Person}),
    [](const auto& info) {
      const Fight& f = info.param;
      return std::string(f.mode) + std::to_string(f.level) +
             (f.autoplay ? (f.style == AutopilotStyle::Person ? "Person" : "Autopilot") : "StandingStill");
    });

// Standing still, the newcomer is hit by a soldier he has not turned to: the HUD's bar on
// the side the shot came from lights, and only that one.
TEST(HitFromTheUnseen, LightsTheHudBarTowardTheShooter) {
  TestApp t;
  RunOptions o;
  o.mode = PlayMode::Campaign;
  o.level = 0;
  ASSERT_TRUE(StartFirstScene(o));
  std::string shooter;
  int sink = Log::AddSink([&](LogLevel, std::string_view line) {
    const auto at = line.find("damage from '");
    if (shooter.empty() && line.starts_with("the player took") && at != std::string_view::npos) {
      const auto name = line.substr(at + 13);
      shooter = std::string(name.substr(0, name.find('\'')));
    }
  });
  for (int i = 0; i < 60 * 30 && shooter.empty(); ++i) t.Frames(1);
  Log::RemoveSink(sink);
  ASSERT_FALSE(shooter.empty()) << "nobody hit the player in 30 s";
  GameObject* soldier = GameObject::Find(shooter);
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  ASSERT_TRUE(soldier && camera);
  const DamageIndicator::Side toward = DamageIndicator::SideOf(
      soldier->transform().position(), camera->transform().position(), camera->transform().forward());
  const char* bars[] = {"HitFront", "HitBack", "HitLeft", "HitRight"};
  for (int side = 0; side < DamageIndicator::kSides; ++side) {
    GameObject* bar = GameObject::Find(bars[side]);
    ASSERT_TRUE(bar) << bars[side];
    const float alpha = bar->GetComponent<Image>()->color().a;
    if (side == toward) EXPECT_GT(alpha, 0.5f) << bars[side] << " toward " << shooter;
    else EXPECT_EQ(alpha, 0) << bars[side];
  }
}

}  // namespace
