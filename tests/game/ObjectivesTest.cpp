// Campaign and survival missions: steps, the kill target, the counter, the mission texts
// and the per-mission scene changes, on a small level built in code.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/actors/GameControllerMap.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/presentation/Typing.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimeController.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "kit/minimap/MinimapMarker.h"
#include "kit/path/PathMover.h"
#include "kit/path/WaypointPath.h"
#include "kit/presentation/PulseScale.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Stands in for the player's weapon set: remembers which slots it was asked for.
class ObjectivesWeaponProbe : public Component {
  ENG_COMPONENT(ObjectivesWeaponProbe)
 public:
  // Kept in call order with repeats, so a test can tell a slot asked for three times from one
  // asked for once.
  std::vector<int> slots;
  void SelectWeapon(int slot) { slots.push_back(slot); }
};

}  // namespace

// Registers the method under its string name. The tests never call it themselves, so each recorded
// slot comes from the mission code.
ENG_DEFINE_COMPONENT(ObjectivesWeaponProbe, Component) {
  c.Method("SelectWeapon", &ObjectivesWeaponProbe::SelectWeapon);
}

namespace {

// Build turns this into two static flags: Campaign sets StoryMode alone, Survival sets both, and
// Arcade clears both.
enum class Mode { Campaign, Survival, Arcade };

Vector3 PointPosition(int i) { return {static_cast<float>(i) * 10, 0, 100}; }
// Depth starts at 200 while the path points lie at 100, so a player standing at a step object
// can't be mistaken for one at a path point. Mission 4, step 0, position 1 is (4, 0, 201).
Vector3 StepObjectPosition(int m, int s, int k) {
  return {static_cast<float>(m), static_cast<float>(s), static_cast<float>(k) + 200};
}

// A test calls Build, changes what it needs in the level, then calls Begin, which runs the first
// frame. Changes made before Begin are what the handler starts from; events are then sent by
// calling Progressed.
struct Objectives : ::testing::Test {
  std::unique_ptr<TestApp> t;
  GameManager* gm = nullptr;
  GameObject* player = nullptr;
  ObjectivesWeaponProbe* weapons = nullptr;
  Text* missionLabel = nullptr;
  Text* counter = nullptr;
  TimeController* clock = nullptr;
  ObjectivesHandler* oh = nullptr;
  std::map<std::tuple<int, int, int>, GameObject*> objects;

  // `at` throws for a key that Build did not make, where operator[] would quietly add a null
  // pointer.
  GameObject* Obj(int m, int s, int k) { return objects.at({m, s, k}); }

  // `steps[m]` lists the number of objects of each step of mission m. Objects start off;
  // every odd position is switched off again when its step is cleared.
  void Build(Mode mode, int level, std::vector<int> targets, std::vector<std::vector<int>> steps) {
    objects.clear();
    ApplicationOptions o;
    o.seed = 7;
    t = std::make_unique<TestApp>(o);
    Scene* scene = t->app().CreateScene("Level", 2);
    t->app().ActivateScene(scene);
    t->app().SetActiveScene(scene);
    // These three are statics that outlive a test, so each Build sets all of them instead of
    // relying on their defaults.
    LevelSelectionScript::StoryMode = mode != Mode::Arcade;
    LevelSelectionScript::SurvivalMode = mode == Mode::Survival;
    LevelManegs::Levelindex = level;

    player = GameObject::Create("Player");
    player->SetTag("Player");
    weapons = player->AddComponent<ObjectivesWeaponProbe>();
    GameObject* label = GameObject::Create("MissionStatement");
    missionLabel = label->AddComponent<Text>();
    label->AddComponent<Typing>();
    counter = GameObject::Create("EnemyCount")->AddComponent<Text>();
    GameObject* clockLabel = GameObject::Create("Clock");

    GameObject* controller = GameObject::Create("GameController");
    controller->SetTag("GameManger");
    controller->transform().SetPosition({-7, 0, -7});
    gm = controller->AddComponent<GameManager>();
    gm->Fpsplayer = player;
    gm->MissionStatement = missionLabel;
    gm->TotalEnemyCount = counter;
    for (auto* slot : {&gm->Joystick, &gm->RunBtn, &gm->GrenadeHand, &gm->Grenadeimage, &gm->GrenadeBtn}) {
      GameObject* control = GameObject::Create("Control");
      *slot = control;
    }
    // The grenade controls start off, so a test that finds them on knows that the mission switched
    // them.
    gm->GrenadeHand->SetActive(false);
    gm->Grenadeimage->SetActive(false);
    gm->GrenadeBtn->SetActive(false);
    clock = controller->AddComponent<TimeController>();
    clock->timecounterText = clockLabel->AddComponent<Text>();

    GameObject* pathObject = GameObject::Create("PlayerPath");
    auto* path = pathObject->AddComponent<WaypointPath>();
    // Points 0 to 13 are needed: the start cases go as high as point 13, for level 4.
    for (int i = 0; i < 14; ++i) {
      GameObject* p = GameObject::Create("P" + std::to_string(i));
      p->transform().SetParent(&pathObject->transform());
      p->transform().SetPosition(PointPosition(i));
    }

    // The handler shares the controller's object at (-7, 0, -7), which is the place the survival
    // test expects the player to start from.
    oh = controller->AddComponent<ObjectivesHandler>();
    oh->totalenemies = std::move(targets);
    oh->Player_Path = path;
    // The name under which the counter test looks for the notice that appears after an event.
    oh->EnemyAnimation = "KillNotice";
    for (int m = 0; m < static_cast<int>(steps.size()); ++m) {
      Mission mission;
      for (int s = 0; s < static_cast<int>(steps[m].size()); ++s) {
        Objective step;
        for (int k = 0; k < steps[m][s]; ++k) {
          GameObject* thing = GameObject::Create("M" + std::to_string(m) + "S" + std::to_string(s) + "K" +
                                                 std::to_string(k));
          thing->transform().SetPosition(StepObjectPosition(m, s, k));
          thing->SetActive(false);
          objects[{m, s, k}] = thing;
          // The first member is the flag DeActivateAfterCompletion. With nine objects, positions
          // 1, 3, 5 and 7 carry it.
          step.AssociatedObjects.push_back({k % 2 == 1, thing});
        }
        mission.Objectives.push_back(step);
      }
      // A mission is added even when its list of steps is empty, so `{}` can fill the places
      // before the one under test and keep the mission numbers right.
      oh->AllMissions.push_back(mission);
    }
  }
  void Begin() { t->Frames(1); }

  // The whole of what the mission label types out over the next few seconds: typed
  // texts start 2 s after the call, come a letter at a time and go 4 s after the last.
  std::string TypedText() {
    std::string longest;
    // Eight seconds at sixty frames each. The time really passes in the level, so checks that
    // depend on an earlier moment belong before this call.
    for (int frame = 0; frame < 8 * 60; ++frame) {
      t->Frames(1);
      // The label grows letter by letter and is emptied again, so its longest value is the full
      // text; its value after the loop would be blank.
      if (missionLabel->text().size() > longest.size()) longest = missionLabel->text();
    }
    return longest;
  }
  bool PlayerAt(const Vector3& p) const { return math::Near(player->transform().position(), p); }
};

// Missions 0..9 each with three steps of nine objects: enough for every position the
// mission code addresses.
std::vector<std::vector<int>> Missions(int count, int steps = 3, int objectsPerStep = 9) {
  return std::vector<std::vector<int>>(static_cast<size_t>(count), std::vector<int>(static_cast<size_t>(steps), objectsPerStep));
}

// A target is one less than the number of events needed: target 0 shows "0 / 1", and the first
// event already finds nothing left to count down and completes the mission.
TEST_F(Objectives, ATargetOfZeroCompletesOnTheFirstEvent) {
  Build(Mode::Campaign, 0, {0}, Missions(1));
  Begin();
  EXPECT_EQ(counter->text(), "0 / 1");
  EXPECT_EQ(gm->ending(), GameManager::Ending::None);
  oh->Progressed();
  EXPECT_EQ(gm->ending(), GameManager::Ending::Success);
  EXPECT_EQ(oh->TotalEnemies3, 1);
  EXPECT_EQ(oh->CurrentObjective, 0) << "the completing event does not advance a step";
  // Just past the 2.3 seconds by which the counter lags behind the event; the ending itself did
  // not wait.
  t->Advance(2.4);
  EXPECT_EQ(counter->text(), "1 / 1");
}

// Target 3 needs four events. After each one the checks fall at 0.45 and 0.55 seconds around the
// notice, then at 2.25 and 2.35 seconds around the counter. The notice of one event has to be gone
// before the next, or the first check of the following round would find it.
TEST_F(Objectives, CounterFollowsEachEventAfterTwoPointThreeSecondsAndTheNoticeAfterHalfASecond) {
  Build(Mode::Campaign, 3, {0, 0, 0, 3}, Missions(4));
  Begin();
  EXPECT_EQ(counter->text(), "0 / 4");
  for (int k = 1; k <= 4; ++k) {
    oh->Progressed();
    t->Advance(0.45);
    EXPECT_EQ(GameObject::Find("KillNotice"), nullptr) << "event " << k;
    t->Advance(0.1);
    EXPECT_NE(GameObject::Find("KillNotice"), nullptr) << "event " << k;
    t->Advance(1.7);
    EXPECT_EQ(counter->text(), std::to_string(k - 1) + " / 4") << "event " << k;
    t->Advance(0.1);
    EXPECT_EQ(counter->text(), std::to_string(k) + " / 4") << "event " << k;
    EXPECT_EQ(gm->ending(), k == 4 ? GameManager::Ending::Success : GameManager::Ending::None) << "event " << k;
  }
  // TotalEnemies runs 3, 2, 1, 0 and the completing event leaves it at 0, while TotalEnemies2
  // holds the full number of events.
  EXPECT_EQ(oh->TotalEnemies, 0);
  EXPECT_EQ(oh->TotalEnemies2, 4);
}

// Missions 0 to 2 are empty fillers. Mission 3 has three steps of two objects, and a target of 5
// keeps a single event from completing it.
TEST_F(Objectives, StepsSwitchTheirObjectsOnAndTheFlaggedOnesOffWhenCleared) {
  Build(Mode::Campaign, 3, {0, 0, 0, 5}, {{}, {}, {}, {2, 2, 2}});
  Begin();
  EXPECT_TRUE(Obj(3, 0, 0)->activeSelf());
  EXPECT_TRUE(Obj(3, 0, 1)->activeSelf());
  EXPECT_FALSE(Obj(3, 1, 0)->activeSelf()) << "later steps wait";

  oh->Progressed();
  EXPECT_EQ(oh->CurrentObjective, 1);
  EXPECT_TRUE(Obj(3, 0, 0)->activeSelf()) << "without the flag it stays on";
  EXPECT_FALSE(Obj(3, 0, 1)->activeSelf()) << "flagged: off once its step is cleared";
  EXPECT_TRUE(Obj(3, 1, 0)->activeSelf());
  EXPECT_TRUE(Obj(3, 1, 1)->activeSelf());
  EXPECT_FALSE(Obj(3, 2, 0)->activeSelf());

  oh->InitObjective(7);
  EXPECT_EQ(oh->CurrentObjective, 1) << "an out-of-range start leaves the step";
  // Neither index names a step of this mission, so both calls must leave even the flagged object
  // of the current step on.
  oh->ClearObjective(-1);
  oh->ClearObjective(9);
  EXPECT_TRUE(Obj(3, 1, 1)->activeSelf());
}

TEST_F(Objectives, AMissionShorterThanItsTargetStaysOnItsLastStepAndReplaysIt) {
  // Mission 9's second step moves the player to point 1 and picks weapon slot 2.
  Build(Mode::Campaign, 9, std::vector<int>(10, 0), Missions(10, 2, 2));
  // Set between Build and Begin, so the handler starts with it. Three countdowns and the
  // completing event make four events for a mission of two steps.
  oh->totalenemies[9] = 3;
  Begin();
  EXPECT_TRUE(PlayerAt(PointPosition(7))) << "mission 9 starts at point 7";
  for (int k = 1; k <= 3; ++k) {
    // Moved away before each event, so finding the player at point 1 proves that this very event
    // ran the step again.
    player->transform().SetPosition({0, 0, 0});
    oh->Progressed();
    EXPECT_EQ(oh->CurrentObjective, 1) << "event " << k;
    EXPECT_EQ(oh->TotalEnemies, 3 - k);
    EXPECT_TRUE(PlayerAt(PointPosition(1))) << "event " << k << " replays the last step";
    EXPECT_EQ(weapons->slots.size(), static_cast<size_t>(k));
    EXPECT_EQ(gm->ending(), GameManager::Ending::None);
  }
  oh->Progressed();
  EXPECT_EQ(gm->ending(), GameManager::Ending::Success);
  // Still three picks after four events: the completing event does not replay the step.
  EXPECT_EQ(weapons->slots, (std::vector<int>{2, 2, 2}));
  t->Advance(2.4);
  EXPECT_EQ(counter->text(), "4 / 4");
}

// Level and mission are separate numbers, since the level order differs from the mission order:
// level 8 plays mission 1, and level 4 plays mission 8.
struct StartCase {
  int level;
  int mission;
  int point;  // -1: the current step's object at position 1
  const char* text;
};

struct ObjectivesByLevel : Objectives, ::testing::WithParamInterface<StartCase> {};

// Level 1, traced: it plays mission 4, puts the player at the step object at (4, 0, 201), picks
// slot 5 and hides the joystick and the run button. The target of 2 makes the counter start at "0
// / 3".
TEST_P(ObjectivesByLevel, EachLevelPlaysItsMissionFromItsStartPointWithItsText) {
  const StartCase& c = GetParam();
  Build(Mode::Campaign, c.level, std::vector<int>(15, 2), Missions(15));
  Begin();
  // The first three missions are started by the intro camera when it hands over.
  if (c.mission <= 2) oh->mission_starter();
  EXPECT_EQ(oh->currentMission(), c.mission);
  EXPECT_EQ(ObjectivesHandler::MissionForLevel(c.level), c.mission);
  EXPECT_TRUE(PlayerAt(c.point < 0 ? StepObjectPosition(c.mission, 0, 1) : PointPosition(c.point)));
  EXPECT_EQ(counter->text(), "0 / 3");
  bool sniper = c.mission == 4 || c.mission == 11;
  EXPECT_EQ(weapons->slots, sniper ? std::vector<int>{5} : std::vector<int>{});
  EXPECT_EQ(gm->Joystick->activeSelf(), !sniper) << "sniper missions take the joystick away";
  EXPECT_EQ(gm->RunBtn->activeSelf(), !sniper);
  // Last, because it lets eight seconds go by.
  EXPECT_EQ(TypedText(), c.text);
}

// Levels 9 and 15 are absent on purpose: they get their text in another way and have their own
// tests.
const StartCase kStartCases[] = {
    {0, 0, 4, "Target: Kill One Enemies, Use Grenade to Destroy Vehicles..."},
    {8, 1, 0, "Mission 9:\tMove towards Checkpoint..."},
    {2, 2, 2, "Alert!..Bomber's wave is Coming... Tip:- Use Grenade..."},
    {3, 3, 0, "Mission 4:\tKill Six Enemies..,Try Shooting HeadShot.."},
    {1, 4, -1, "Mission 2:\t Use Sniper..\nTarget   :\t 5 Enemies.."},
    {5, 5, 3, "Mission 6:\tNo Escape now..\nTarget   :\tEight Enemies.."},
    {6, 6, 0, "Mission 7:\t Welcome back Solider!"},
    {7, 7, 5, "Mission 8:\tSolider..!Show No mercy,Kill them All..\nTarget    :\t12 Enemies.."},
    {4, 8, 13, "Mission 5:\t Use Grenade to kill Enemies..."},
    {10, 10, 3, "Mission 11:\tSolider..!Show No mercy,Kill them All..\nTarget    :\t12 Enemies.."},
    {11, 11, -1, "Mission 12:\t Dont leave the Roof top,..Use Sniper..\nTarget   :\t 14 Enemies.."},
    {12, 12, 3, "Mission 13:\tWelcome back Solider!..\nTarget    :\t13 Enemies.."},
    {13, 13, 5, "Mission 14:\t Use Grenade to kill Enemies...\nTarget    :\t  16 Enemies.."},
    {14, 14, 2, "Alert!..Bomber's wave is Coming... \nTip:- Use Grenade..."},
};

INSTANTIATE_TEST_SUITE_P(Campaign, ObjectivesByLevel, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(Objectives, LevelNineLeavesItsTextToTheIntro) {
  Build(Mode::Campaign, 9, std::vector<int>(10, 2), Missions(10));
  Begin();
  EXPECT_TRUE(PlayerAt(PointPosition(7)));
  // rfind with position 0 can match only at the very start, so this tests for a prefix and leaves
  // the rest of the text open.
  EXPECT_EQ(TypedText().rfind("Mission 10:", 0), 0u) << "the controller's intro text, not ours";
}

TEST_F(Objectives, LaterMissionsShowTheirTextAtOnceAtARandomPoint) {
  Build(Mode::Campaign, 15, std::vector<int>(16, 2), Missions(16));
  Begin();
  EXPECT_EQ(missionLabel->text(), "") << "missions above 14 start nothing by themselves";
  // Far below the path, so standing on one of its points afterwards can only come from the
  // starter.
  player->transform().SetPosition({0, -50, 0});
  oh->mission_starter();
  // Read without a frame in between: this text is set whole, where the others are typed out after
  // two seconds.
  EXPECT_EQ(missionLabel->text(), "-->Mission 4<--\t Tip! Use Map to Find your enemies easily");
  bool onPath = false;
  // The point is picked at random, so any of the fourteen counts.
  for (int i = 0; i < 14; ++i) onPath = onPath || PlayerAt(PointPosition(i));
  EXPECT_TRUE(onPath);
}

// The first event stops the mover and puts object 0/0/1 away. The second enables the pulse and the
// map marker and sends the mover off again at speed 7. A target of 4 leaves the mission open
// throughout.
TEST_F(Objectives, MissionZeroStopsAndRestartsItsConvoyAndPulsesItsTarget) {
  Build(Mode::Campaign, 0, {4}, Missions(1));
  // Position 1 is odd and so would go off with its step anyway. Clearing the flag leaves the
  // mission's own code as the one thing that can switch it off.
  oh->AllMissions[0].Objectives[0].AssociatedObjects[1].DeActivateAfterCompletion = false;
  auto* pulse = Obj(0, 0, 8)->AddComponent<PulseScale>();
  // The pulse and the marker start disabled so that the later checks see them being enabled.
  pulse->SetEnabled(false);
  auto* mover = Obj(0, 2, 2)->AddComponent<PathMover>();
  auto* marker = Obj(0, 2, 2)->AddComponent<MinimapMarker>();
  marker->SetEnabled(false);
  Begin();
  EXPECT_TRUE(Obj(0, 0, 1)->activeSelf());
  oh->Progressed();
  EXPECT_FALSE(Obj(0, 0, 1)->activeSelf()) << "step 1 switches 0/0/1 off";
  EXPECT_FALSE(mover->moving);
  EXPECT_FALSE(pulse->enabled());
  oh->Progressed();
  EXPECT_TRUE(pulse->enabled());
  EXPECT_TRUE(marker->enabled());
  EXPECT_TRUE(mover->moving);
  EXPECT_FLOAT_EQ(mover->speed, 7);
}

TEST_F(Objectives, GrenadeMissionsHandTheGrenadeOverAndTakeItBack) {
  Build(Mode::Campaign, 4, std::vector<int>(9, 3), Missions(9));
  // Starts at three times its size, so the check after the first event can see the mission set it
  // back to 1.
  Obj(8, 0, 1)->transform().SetLocalScale({3, 3, 3});
  Begin();
  EXPECT_EQ(oh->currentMission(), 8);
  EXPECT_TRUE(gm->GrenadeHand->activeSelf());
  EXPECT_TRUE(gm->Grenadeimage->activeSelf());
  EXPECT_TRUE(gm->GrenadeBtn->activeSelf());
  EXPECT_EQ(TypedText(), "Mission 5:\t Use Grenade to kill Enemies...");
  oh->Progressed();
  EXPECT_EQ(missionLabel->text(), " ");
  EXPECT_TRUE(math::Near(Obj(8, 0, 1)->transform().localScale(), Vector3(1, 1, 1)));
  // After the first event the grenade in the hand goes, yet the button stays; the two are switched
  // separately.
  EXPECT_FALSE(gm->GrenadeHand->activeSelf());
  EXPECT_TRUE(gm->GrenadeBtn->activeSelf());
  EXPECT_TRUE(t->Logged({"Mission: 8"}));
}

// The level starts with two tagged enemies, and both are put away by the first frame. Each event
// then adds one enemy at a random path point, so after k events the tag finds k of them.
TEST_F(Objectives, SurvivalCountsKillsBringsOneReplacementEachAndNeverEnds) {
  Build(Mode::Survival, 8, {0, 2}, {{2}, {1}});
  Obj(0, 0, 0)->SetTag("Enemy");
  Obj(0, 0, 1)->SetTag("Enemy");
  Begin();
  EXPECT_EQ(counter->text(), " 0 ");
  EXPECT_TRUE(PlayerAt({-7, 0, -7})) << "survival starts at the handler";
  EXPECT_EQ(clock->timecounterText->text(), " ");
  EXPECT_FALSE(clock->enabled());
  EXPECT_FALSE(Obj(1, 0, 0)->activeSelf()) << "no mission steps in survival";
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty());
  EXPECT_EQ(TypedText(),
            "Welcome!....There is no time limit in this Mode...Explore the area\n"
            "Kill as many enemies as u like...Have Fun....!");

  for (int k = 1; k <= 5; ++k) {
    oh->Progressed();
    auto enemies = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(enemies.size(), static_cast<size_t>(k)) << "one replacement per kill";
    bool onPath = false;
    for (int i = 0; i < 14; ++i) onPath = onPath || math::Near(enemies.back()->transform().position(), PointPosition(i));
    EXPECT_TRUE(onPath);
    EXPECT_TRUE(math::Near(math::ToEuler(enemies.back()->transform().rotation()), Vector3(0, 0, 0)));
    // Past the counter's delay, so the panel shows this kill before the next one comes.
    t->Advance(2.4);
    EXPECT_EQ(counter->text(), std::to_string(k));
  }
  // Level 8 plays mission 1, whose target is the second entry, 2; it is still 2 after five kills.
  EXPECT_EQ(oh->TotalEnemies, 2) << "survival never counts down";
  EXPECT_EQ(gm->ending(), GameManager::Ending::None);
  t->Advance(5);
  EXPECT_EQ(clock->timecounterText->text(), " ");
  EXPECT_FALSE(Obj(0, 0, 0)->activeSelf()) << "the originals stay put away";
}

// A lost survival level: kills that land after it (a grenade in flight, a burning barrel)
// still count on the panel, but nothing new walks in behind the result.
TEST_F(Objectives, AfterASurvivalLevelIsLostNoReplacementSpawns) {
  Build(Mode::Survival, 8, {0, 2}, {{2}, {1}});
  Obj(0, 0, 0)->SetTag("Enemy");
  Obj(0, 0, 1)->SetTag("Enemy");
  Begin();
  oh->Progressed();
  ASSERT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
  // Ends the level with no delay, so the kills below arrive after the result.
  gm->OnFailedAfter(0);
  ASSERT_EQ(gm->ending(), GameManager::Ending::Failure);
  // One kill before the end and four after it make the 5 in TotalEnemies3, while the number of
  // tagged enemies stays at 1.
  for (int k = 0; k < 4; ++k) {
    oh->Progressed();
    t->Advance(0.37);
  }
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u) << "no replacement after the end";
  EXPECT_EQ(oh->TotalEnemies3, 5);
}

// With neither targets nor missions the handler goes on as if the target were 0: the counter reads
// "0 / 1" and one event is a success.
TEST_F(Objectives, BrokenMissionDataIsLoggedAndTheFirstEventCompletes) {
  Build(Mode::Campaign, 6, {}, {});
  Begin();
  EXPECT_TRUE(t->Logged({"no kill target for mission 6"}));
  EXPECT_EQ(counter->text(), "0 / 1");
  oh->Progressed();
  EXPECT_EQ(gm->ending(), GameManager::Ending::Success);
}

}  // namespace
