// The intro camera handing a level to the player: when, what it sets going, and only once.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/actors/AnimationCamera.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/presentation/Typing.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "kit/path/WaypointPath.h"
#include "tests/support/ModeGuard.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Stands in for the player's weapon set: remembers which slots it was asked for.
class IntroWeaponProbe : public Component {
  ENG_COMPONENT(IntroWeaponProbe)
 public:
  std::vector<int> slots;
  void SelectWeapon(int slot) { slots.push_back(slot); }
};

}  // namespace

ENG_DEFINE_COMPONENT(IntroWeaponProbe, Component) { c.Method("SelectWeapon", &IntroWeaponProbe::SelectWeapon); }

namespace {

using testing_support::ModeGuard;

Vector3 PointPosition(int i) { return {static_cast<float>(i) * 10, 0, 100}; }

constexpr float kShotLength = 10;
constexpr float kBlendIn = 1.5f;

// The intro shots: the camera waits (one second, one-shot) for its level's trigger, then
// blends into a 10 s shot over 1.5 s. While it blends the wait runs on past its end, which
// must not count as a finished shot. `shotFirst`: the shot plays from the start (level 8).
std::shared_ptr<AnimatorController> Intro(bool shotFirst) {
  auto c = std::make_shared<AnimatorController>("Intro");
  c->AddState("Wait", 1);
  c->AddState("Shot", kShotLength);
  for (const char* trigger : {"Level02", "Level03", "Level10"}) {
    c->AddParameter(trigger, AnimatorParameterType::Trigger);
    auto* t = c->AddTransition("Wait", "Shot");
    c->AddCondition(*t, trigger, AnimatorConditionOp::If);
    c->SetDuration(*t, kBlendIn);
  }
  if (shotFirst) c->SetDefaultState("Shot");
  return c;
}

struct IntroCase {
  const char* test;
  int level;
  bool controllerShowsTheCamera;  // the mission controller switches the camera on and fires its shot
  double handsAt;                 // seconds into the level
  std::vector<int> slotsAtHandOver, slotsAtTheEnd;
  int stepAtHandOver, stepAtTheEnd;
  double stepDelay;  // after the hand-over; below 0: no delayed step
  int playerAtPoint;  // where the mission's start puts the player at the hand-over; -1: not moved
  bool blanksText, timeLine;
};
void PrintTo(const IntroCase& c, std::ostream* os) { *os << c.test; }


class IntroCamera : public ::testing::TestWithParam<IntroCase> {
 protected:
  ModeGuard guard;
  std::unique_ptr<TestApp> t;
  GameObject *player = nullptr, *rigCamera = nullptr, *crosshair = nullptr, *camera = nullptr, *timeLine = nullptr;
  IntroWeaponProbe* weapons = nullptr;
  Text* label = nullptr;
  GameManager* gm = nullptr;
  ObjectivesHandler* oh = nullptr;
  AnimationCamera* intro = nullptr;

  void Build(const IntroCase& c, bool withAnimator = true) {
    t = std::make_unique<TestApp>();
    LevelSelectionScript::StoryMode = true;
    LevelSelectionScript::SurvivalMode = false;
    LevelManegs::Levelindex = c.level;

    // The rig waits switched off while the intro plays.
    player = GameObject::Create("Player");
    player->SetTag("Player");
    player->SetActive(false);
    weapons = player->AddComponent<IntroWeaponProbe>();
    auto* vitals = player->AddComponent<FPSPlayer>();
    crosshair = GameObject::Create("Crosshair");
    crosshair->SetActive(false);
    vitals->crosshairUiObj = crosshair;
    rigCamera = GameObject::Create("FpsCamera");
    rigCamera->SetActive(false);
    GameObject* labelObject = GameObject::Create("MissionStatement");
    label = labelObject->AddComponent<Text>();
    labelObject->AddComponent<Typing>();
    label->SetText("Mission");

    camera = GameObject::Create("AnimCamera");
    camera->SetActive(false);
    if (withAnimator) camera->AddComponent<Animator>()->SetController(Intro(c.level == 8));
    intro = camera->AddComponent<AnimationCamera>();
    timeLine = GameObject::Create("TimeLine");
    timeLine->SetActive(false);
    intro->timeLine = timeLine;
    camera->SetActive(!c.controllerShowsTheCamera);

    GameObject* controller = GameObject::Create("GameController");
    controller->SetTag("GameManger");
    gm = controller->AddComponent<GameManager>();
    gm->Fpsplayer = player;
    gm->FpsCamera = rigCamera;
    gm->MissionStatement = label;
    gm->TotalEnemyCount = GameObject::Create("Counter")->AddComponent<Text>();
    if (c.controllerShowsTheCamera) gm->AnimCamera = camera;
    GameObject* pathObject = GameObject::Create("PlayerPath");
    auto* path = pathObject->AddComponent<WaypointPath>();
    for (int i = 0; i < 14; ++i) {
      GameObject* p = GameObject::Create("P" + std::to_string(i));
      p->transform().SetParent(&pathObject->transform());
      p->transform().SetPosition(PointPosition(i));
    }
    oh = controller->AddComponent<ObjectivesHandler>();
    oh->totalenemies.assign(15, 8);
    oh->Player_Path = path;
    for (int m = 0; m < 15; ++m) {
      Mission mission;
      for (int s = 0; s < 3; ++s) {
        Objective step;
        for (int k = 0; k < 3; ++k) {
          GameObject* thing = GameObject::Create("Thing");
          thing->SetActive(false);
          step.AssociatedObjects.push_back({false, thing});
        }
        mission.Objectives.push_back(step);
      }
      oh->AllMissions.push_back(mission);
    }
  }
  void RunUntil(double seconds) {
    while (Time::time() < seconds - 1e-6) t->Frames(1);
  }
  bool HandedOver() const { return !camera->activeSelf(); }
  // Level 0's hand-over says "true", on a line of its own.
  int SaidTrue() const {
    int n = 0;
    for (const std::string& line : t->lines()) n += line == "true";
    return n;
  }
};

TEST_P(IntroCamera, HandsTheLevelOverOnceWhenTheShotIsFarEnoughThrough) {
  const IntroCase& c = GetParam();
  Build(c);
  if (c.handsAt > 0) {
    RunUntil(c.handsAt - 0.25);
    EXPECT_FALSE(HandedOver()) << "not before the shot is far enough through";
    EXPECT_FALSE(crosshair->activeSelf());
    EXPECT_EQ(oh->CurrentObjective, 0);
    EXPECT_TRUE(weapons->slots.empty() || weapons->slots.back() != 2);
    RunUntil(c.handsAt + 0.25);
  } else {
    t->Frames(1);
  }
  ASSERT_TRUE(HandedOver());
  EXPECT_TRUE(player->activeSelf()) << "the rig is on";
  EXPECT_TRUE(rigCamera->activeSelf());
  EXPECT_TRUE(crosshair->activeSelf());
  EXPECT_EQ(timeLine->activeSelf(), c.timeLine);
  EXPECT_EQ(weapons->slots, c.slotsAtHandOver);
  EXPECT_EQ(oh->CurrentObjective, c.stepAtHandOver);
  if (c.blanksText) {
    EXPECT_EQ(label->text(), " ");
  }
  if (c.playerAtPoint >= 0) {
    EXPECT_TRUE(math::Near(player->transform().position(), PointPosition(c.playerAtPoint)));
  }
  EXPECT_EQ(SaidTrue(), c.level == 0 ? 1 : 0);

  if (c.stepDelay > 0) {
    const double handedAt = Time::time();
    RunUntil(handedAt + c.stepDelay - 0.25);
    EXPECT_EQ(oh->CurrentObjective, c.stepAtHandOver) << "the next step waits";
    RunUntil(handedAt + c.stepDelay + 0.25);
  }
  // Switched off, it stays handed over; switched on again it does not hand over twice.
  t->Advance(12);
  camera->SetActive(true);
  t->Advance(12);
  EXPECT_EQ(oh->CurrentObjective, c.stepAtTheEnd);
  EXPECT_EQ(weapons->slots, c.slotsAtTheEnd);
  EXPECT_EQ(SaidTrue(), c.level == 0 ? 1 : 0);
}

// The frame that fires a shot's trigger and the frame that sees it done add a frame or two.
INSTANTIATE_TEST_SUITE_P(
    Levels, IntroCamera,
    ::testing::Values(
        // Level 0 has no shot: the first frame hands over, starts the mission's text and
        // place, and sets the timeline going.
        IntroCase{"Level0OnTheFirstFrame", 0, false, 0, {2}, {2}, 1, 1, -1, 4, true, true},
        // 70 % of the 10 s shot, which starts blending in on the first frame. The mission's
        // own start picked the sniper's slot 5 before.
        IntroCase{"Level1AtSeventyPercent", 1, false, 0.7 * kShotLength, {5, 2}, {5, 2}, 1, 1, -1, -1, true, false},
        // The mission controller shows the camera and fires its shot half a second in.
        IntroCase{"Level2AtTheEndThenTheNextStepEightSecondsLater", 2, true, 0.5 + kShotLength, {2}, {2}, 0, 1, 8, 2,
                  false, false},
        IntroCase{"Level8AtTheEndAndTheNextStepAtOnce", 8, false, kShotLength, {2}, {2}, 1, 1, -1, -1, false, false},
        // Mission 9's second step picks slot 2 again and moves the player to point 1.
        IntroCase{"Level9AtTheEndAndTheNextStepAtOnce", 9, true, 0.1 + kShotLength, {2, 2}, {2, 2}, 1, 1, -1, 1, false,
                  false}),
    [](const auto& info) { return std::string(info.param.test); });

// One scene serves many levels: on a level that opens with no shot the intro camera goes off
// at once instead of standing in front of the player's own for the whole level.
TEST(IntroCameraLevels, LevelsWithoutAHandOverSwitchTheIntroCameraOff) {
  ModeGuard guard;
  for (int level : {3, 6, 14}) {
    SCOPED_TRACE("level " + std::to_string(level));
    TestApp t;
    LevelSelectionScript::StoryMode = true;
    LevelManegs::Levelindex = level;
    GameObject* camera = GameObject::Create("AnimCamera");
    camera->AddComponent<Animator>()->SetController(Intro(true));
    auto* intro = camera->AddComponent<AnimationCamera>();
    t.Advance(2 * kShotLength);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(intro->handedOver()) << "nothing of a hand-over runs";
  }
}

// A camera whose shot cannot play would hold the player out of the level for good.
TEST(IntroCameraLevels, ACameraWithNoShotHandsOverAtOnceAndSaysSo) {
  ModeGuard guard;
  TestApp t;
  LevelSelectionScript::StoryMode = true;
  LevelManegs::Levelindex = 1;
  GameObject* camera = GameObject::Create("AnimCamera");
  camera->AddComponent<AnimationCamera>();
  t.Frames(1);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(t.Logged({"AnimationCamera", "no animated shot for level 1", "handing over at once"}));
  EXPECT_TRUE(t.Logged({"the scene has no GameManager"}));
}

}  // namespace
