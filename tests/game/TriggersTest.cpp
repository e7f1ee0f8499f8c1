// The campaign's triggers on a small level built in code: checkpoints, suicide bombers,
// route markers, the checkpoint flourish, and the two start-up helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/actors/AnimationCamera.h"
#include "game/actors/Bomber.h"
#include "game/actors/Checkpoint.h"
#include "game/actors/CheckpointAnims.h"
#include "game/actors/FinalDestination.h"
#include "game/actors/KillRouting.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/actors/SquadMemberSetter.h"
#include "game/actors/StartlChk.h"
#include "game/presentation/Typing.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/path/WaypointPath.h"
#include "kit/squad/SquadBullet.h"
#include "kit/squad/SquadHealth.h"
#include "kit/squad/SquadLeader.h"
#include "kit/squad/SquadMember.h"
#include "tests/support/ModeGuard.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

using testing_support::ModeGuard;

// Path point i stands at x = 10 * i on the line z = 100, so point 3 is at (30, 0, 100), well clear
// of triggers near the origin.
Vector3 PointPosition(int i) { return {static_cast<float>(i) * 10, 0, 100}; }
// Writes the three indices into the position, so each object stands somewhere different and a
// position tells which object it belongs to: mission 4, step 1, object 1 is at (4, 1, 201).
Vector3 StepObjectPosition(int m, int s, int k) {
  return {static_cast<float>(m), static_cast<float>(s), static_cast<float>(k) + 200};
}

// A campaign level: the player (a capsule that sets off triggers) with its crosshair, the
// mission label, the controller with its objectives, and missions 0 ... 14 of six steps of
// two objects each, the second of which goes when its step is cleared. Far from the
// origin, where the triggers stand.
class TriggerLevel : public ::testing::Test {
 protected:
  ModeGuard guard;
  // Empty until Build runs, so a test must call Build before it creates objects or advances
  // frames.
  std::unique_ptr<TestApp> t;
  GameObject* player = nullptr;
  FPSPlayer* vitals = nullptr;
  GameObject* crosshair = nullptr;
  Text* label = nullptr;
  GameManager* gm = nullptr;
  ObjectivesHandler* oh = nullptr;
  // Keyed by mission, step and object, in the order that Obj takes them.
  std::map<std::tuple<int, int, int>, GameObject*> objects;

  static constexpr int kSteps = 6;
  // Outside every zone the tests build, so a player standing here touches no trigger.
  const Vector3 away{-300, 0, -300};

  // `first` is made before the controller, so it starts before the objectives do.
  template <class First>
  void Build(int level, First&& first) {
    // The app must exist before the clip is registered and the first object is created below.
    t = std::make_unique<TestApp>();
    LevelSelectionScript::StoryMode = true;
    LevelSelectionScript::SurvivalMode = false;
    // Set before any component exists, so whatever reads the level when it starts finds the right
    // one.
    LevelManegs::Levelindex = level;
    AudioSystem::Current()->clips().Register("Explosion", 1);

    player = GameObject::Create("Player");
    player->SetTag("Player");
    // The player starts out of reach; otherwise a trigger at the origin would go off before the
    // test walks the player in.
    player->transform().SetPosition(away);
    auto* body = player->AddComponent<CapsuleCollider>();
    body->SetCenter({0, 0.9f, 0});
    body->SetHeight(1.8f);
    body->SetRadius(0.4f);
    player->AddComponent<Rigidbody>()->SetKinematic(true);
    vitals = player->AddComponent<FPSPlayer>();
    crosshair = GameObject::Create("Crosshair");
    vitals->crosshairUiObj = crosshair;
    GameObject* labelObject = GameObject::Create("MissionStatement");
    label = labelObject->AddComponent<Text>();
    labelObject->AddComponent<Typing>();

    // Runs after the player and the label exist but before the controller does, so a trigger made
    // here can have its start come ahead of the objectives' set-up.
    first();

    GameObject* controller = GameObject::Create("GameController");
    controller->SetTag("GameManger");
    controller->AddComponent<AudioSource>();
    gm = controller->AddComponent<GameManager>();
    gm->Fpsplayer = player;
    gm->MissionStatement = label;
    gm->Explosion = "Explosion";
    gm->TotalEnemyCount = GameObject::Create("Counter")->AddComponent<Text>();
    GameObject* pathObject = GameObject::Create("PlayerPath");
    auto* path = pathObject->AddComponent<WaypointPath>();
    for (int i = 0; i < 14; ++i) {
      GameObject* p = GameObject::Create("P" + std::to_string(i));
      p->transform().SetParent(&pathObject->transform());
      p->transform().SetPosition(PointPosition(i));
    }
    oh = controller->AddComponent<ObjectivesHandler>();
    // One entry for each of the 15 missions built below.
    oh->totalenemies.assign(15, 8);
    oh->Player_Path = path;
    for (int m = 0; m < 15; ++m) {
      Mission mission;
      for (int s = 0; s < kSteps; ++s) {
        Objective step;
        for (int k = 0; k < 2; ++k) {
          GameObject* thing = GameObject::Create("M" + std::to_string(m) + "S" + std::to_string(s) + "K" +
                                                 std::to_string(k));
          thing->transform().SetPosition(StepObjectPosition(m, s, k));
          // Objects start switched off, so one found active later was switched on by its step.
          thing->SetActive(false);
          objects[{m, s, k}] = thing;
          // The flag is true only for the second object, the one that goes when the step is
          // cleared. Object 0 therefore shows that a step has begun, and object 1 that it was
          // left.
          step.AssociatedObjects.push_back({k == 1, thing});
        }
        mission.Objectives.push_back(step);
      }
      oh->AllMissions.push_back(mission);
    }
  }
  void Build(int level) {
    Build(level, [] {});
  }

  GameObject* Obj(int m, int s, int k) { return objects.at({m, s, k}); }

  // Makes a trigger box that stands on its position instead of being centred on it: with the
  // default size the centre is raised by 2, so the box spans heights 0 to 4 and takes in the
  // player's 1.8 high capsule.
  static GameObject* Zone(const char* name, Vector3 at, Vector3 size = {4, 4, 4}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    box->SetTrigger(true);
    return o;
  }
  // Puts the player there in one jump, touching nothing on the way, then runs three frames so that
  // the contact is noticed and handled before the test looks.
  void WalkTo(const Vector3& where) {
    player->transform().SetPosition(where);
    t->Frames(3);
  }
  // Whether the mission label shows exactly this at some frame of the next few seconds.
  bool LabelShows(const std::string& text, double seconds = 8) {
    // The loop runs to its end even after a match, so the call takes the same game time either
    // way: 480 frames for the default 8 seconds.
    bool seen = false;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      t->Frames(1);
      seen = seen || label->text() == text;
    }
    return seen;
  }
  // Counts only explosions among the live effects; each comparison adds 1 or 0.
  static size_t Explosions() {
    std::vector<Effect> live;
    Effects::Live(live);
    size_t n = 0;
    for (const Effect& e : live) n += e.kind == EffectKind::Explosion;
    return n;
  }
};

// ---- Checkpoints --------------------------------------------------------------------

struct CheckpointCase {
  const char* test;
  int level;
  const char* name;
  // The step the mission is put on before the player walks in. It equals toStep where the
  // checkpoint should do nothing.
  int fromStep;
  int toStep;
  const char* alert;  // shown at once, gone 3.5 s later; null: the label is left alone
  const char* typed;  // typed on the label; null: nothing
  bool handsOver;     // crosshair and rig off: the player goes into a vehicle
};
// Makes a failing case print its name in place of the raw bytes of the struct.
void PrintTo(const CheckpointCase& c, std::ostream* os) { *os << c.test; }


class Checkpoints : public TriggerLevel, public ::testing::WithParamInterface<CheckpointCase> {};

// Brings the mission to the case's first step, sends an enemy in to show that nothing happens,
// then the player, and checks the step, the crosshair and rig, and the label in turn.
TEST_P(Checkpoints, ThePlayerWalkingInDoesWhatTheLevelAsks) {
  const CheckpointCase& c = GetParam();
  GameObject* zone = nullptr;
  // The zone is made through the callback, so the checkpoint is there before the controller and
  // its objectives.
  Build(c.level, [&] {
    zone = Zone(c.name, {0, 0, 0});
    zone->AddComponent<Checkpoint>();
  });
  // Missions are not numbered like levels: level 1, for one, plays mission 4. The objects have to
  // be looked up by mission.
  const int mission = ObjectivesHandler::MissionForLevel(c.level);
  // Long enough for the mission text to type out and go again.
  t->Advance(12);
  // Starting a step again would replay its start, mission text and all.
  if (oh->CurrentObjective != c.fromStep) oh->InitObjective(c.fromStep);
  // Switched on by hand, so that finding it off further down can only be the checkpoint's doing.
  crosshair->SetActive(true);
  // The fromStep object must be on at this point, or finding it off afterwards would prove
  // nothing.
  ASSERT_TRUE(Obj(mission, c.fromStep, 1)->activeSelf());

  // The soldier has a capsule and a kinematic body like the player's, so it makes the same kind of
  // contact and differs in its tag.
  GameObject* soldier = GameObject::Create("Soldier");
  soldier->SetTag("Enemy");
  soldier->AddComponent<CapsuleCollider>();
  soldier->AddComponent<Rigidbody>()->SetKinematic(true);
  soldier->transform().SetPosition({0, 0, 0});
  t->Frames(3);
  EXPECT_EQ(oh->CurrentObjective, c.fromStep) << "only the player sets a checkpoint off";

  WalkTo({0, 0, 0});
  EXPECT_EQ(oh->CurrentObjective, c.toStep);
  // Where the checkpoint leaves the mission alone, both steps are the same one, and it cannot be
  // both cleared and running.
  if (c.toStep != c.fromStep) {
    EXPECT_FALSE(Obj(mission, c.fromStep, 1)->activeSelf()) << "the step it left is cleared";
    EXPECT_TRUE(Obj(mission, c.toStep, 0)->activeSelf());
  }
  EXPECT_EQ(crosshair->activeSelf(), !c.handsOver);
  EXPECT_EQ(player->activeSelf(), !c.handsOver);
  if (c.alert) {
    EXPECT_EQ(label->text(), c.alert);
    // WalkTo has already used three frames, about 0.05 s. This brings the alert to about 3.45 s,
    // just short of its 3.5 s, and the next 0.2 s carries it past.
    t->Advance(3.4);
    EXPECT_EQ(label->text(), c.alert);
    t->Advance(0.2);
    // A cleared label holds a single space, not an empty string.
    EXPECT_EQ(label->text(), " ");
  }
  if (c.typed) {
    // Typed text builds up and goes again, so the label is watched frame by frame instead of being
    // read once.
    EXPECT_TRUE(LabelShows(c.typed));
  } else if (!c.alert) {
    // Cases with neither text watch for 3 s, so that an alert that came late would be caught too.
    EXPECT_FALSE(LabelShows("Alert! : Suicide Bombers wave coming your way", 3));
  }
}

// The zone's name counts as well as the level: on level 6 "CheckPoint (1)" leads to step 3, even
// back from step 5, while "CheckPoint (2)" goes from step 1 to step 2. On level 3 the first of
// these names does nothing.
INSTANTIATE_TEST_SUITE_P(
    Levels, Checkpoints,
    ::testing::Values(
        // Level 6's first checkpoint starts the bombers' step wherever the mission is.
        CheckpointCase{"BombersFromTheFirstStep", 6, "CheckPoint (1)", 0, 3,
                       "Alert! : Suicide Bombers wave coming your way", nullptr, false},
        CheckpointCase{"BombersFromTheSecondStep", 6, "CheckPoint (1)", 1, 3,
                       "Alert! : Suicide Bombers wave coming your way", nullptr, false},
        CheckpointCase{"BombersFromALaterStep", 6, "CheckPoint (1)", 5, 3,
                       "Alert! : Suicide Bombers wave coming your way", nullptr, false},
        CheckpointCase{"AnEnemyWaveOnLevel6", 6, "CheckPoint (2)", 1, 2, "Alert! : Enemy wave is coming..", nullptr,
                       false},
        CheckpointCase{"Level2MovesOn", 2, "CheckPoint", 2, 3, nullptr, nullptr, false},
        CheckpointCase{"Level1GoesIntoTheVehicle", 1, "CheckPoint", 2, 3, nullptr, nullptr, true},
        CheckpointCase{"Level14AnnouncesTheBombers", 14, "CheckPoint", 0, 1, nullptr,
                       "Alert! : Suicide Bombers wave coming your way", false},
        CheckpointCase{"OtherLevelsDoNothing", 3, "CheckPoint (1)", 1, 1, nullptr, nullptr, false}),
    [](const auto& info) { return std::string(info.param.test); });

TEST_F(TriggerLevel, ASecondEntryRepeatsTheCheckpoint) {
  Build(2, [] { Zone("CheckPoint", {0, 0, 0})->AddComponent<Checkpoint>(); });
  t->Frames(2);
  WalkTo({0, 0, 0});
  EXPECT_EQ(oh->CurrentObjective, 1);
  // The player has to leave before coming back, because standing still inside is one entry, not
  // two.
  WalkTo(away);
  WalkTo({0, 0, 0});
  EXPECT_EQ(oh->CurrentObjective, 2) << "it stays on until its step hides it";
}

// Level 1's checkpoint moves the mission on at once and places the player, even when it
// starts before the objectives have set up their first step.
TEST_F(TriggerLevel, OnLevel1TheCheckpointMovesOnAndPlacesThePlayerOnceTheObjectivesAreUp) {
  // Nobody walks in here: the player stays far away, so the move to step 1 comes from the
  // checkpoint's own start.
  Build(1, [] { Zone("CheckPoint", {0, 0, 0})->AddComponent<Checkpoint>(); });
  t->Frames(1);
  EXPECT_EQ(oh->currentMission(), 4);
  EXPECT_EQ(oh->CurrentObjective, 1);
  EXPECT_TRUE(Obj(4, 1, 0)->activeSelf());
  EXPECT_FALSE(Obj(4, 0, 1)->activeSelf());
  // Step 1's second object in mission 4 stands at (4, 1, 201), far from where Build left the
  // player.
  EXPECT_TRUE(math::Near(player->transform().position(), StepObjectPosition(4, 1, 1)))
      << "mission 4 starts the player at the step's second object";
  // More frames would show a start that repeats itself, as the step would then go beyond 1.
  t->Frames(5);
  EXPECT_EQ(oh->CurrentObjective, 1) << "once";
}

TEST_F(TriggerLevel, OnLevel2TheCheckpointSendsThePlayerOnItsWay) {
  // The text comes without the player entering the zone, and the mission stays on its first step.
  Build(2, [] { Zone("CheckPoint", {0, 0, 0})->AddComponent<Checkpoint>(); });
  EXPECT_TRUE(LabelShows("Now...Move towards Checkpoint..."));
  EXPECT_EQ(oh->CurrentObjective, 0);
}

// ---- Suicide bombers ----------------------------------------------------------------

struct BomberCase {
  const char* test;
  float destroyTime, explosionWaitTime;
  // In each case that uses it, this is earlier than the blast, so the shot always finds a living
  // bomber.
  double killAt;  // seconds after the fuse is lit; below 0: never shot
  bool blows;
  double goneAt;  // seconds after the fuse is lit
};
void PrintTo(const BomberCase& c, std::ostream* os) { *os << c.test; }


// Builds one bomber by hand and keeps time from the moment its fuse is lit, so the tests can state
// each event as seconds after that.
class Bombers : public TriggerLevel, public ::testing::WithParamInterface<BomberCase> {
 protected:
  GameObject* wave = nullptr;
  GameObject* bodyObject = nullptr;
  GameObject* fuse = nullptr;
  Bomber* bomber = nullptr;
  EnemyDamage* hp = nullptr;
  Animator* animator = nullptr;

  // Lays out the bomber as a parent with three children: the body that can be shot, the fuse, and
  // the trigger that carries the Bomber component. Removing the parent takes all of them.
  void MakeBomber(float destroyTime, float waitTime) {
    wave = GameObject::Create("Bomber (3)");
    wave->transform().SetPosition({0, 0, 0});
    bodyObject = GameObject::Create("Body");
    bodyObject->transform().SetParent(&wave->transform(), false);
    hp = bodyObject->AddComponent<EnemyDamage>();
    auto run = std::make_shared<AnimatorController>("Bomber");
    run->AddParameter("SuicidePlay", AnimatorParameterType::Trigger);
    run->AddState("Run", 1, true);
    run->AddState("Suicide", 1, true);
    // The transition leaves from any state, so the trigger parameter alone takes the animator out
    // of "Run".
    run->AddCondition(*run->AddTransition("any", "Suicide"), "SuicidePlay", AnimatorConditionOp::If);
    animator = bodyObject->AddComponent<Animator>();
    animator->SetController(run);
    fuse = GameObject::Create("Fuse");
    fuse->transform().SetParent(&wave->transform(), false);
    GameObject* trigger = Zone("Trigger", {0, 0, 0}, {6, 4, 6});
    trigger->transform().SetParent(&wave->transform(), false);
    auto* sound = trigger->AddComponent<AudioSource>();
    // Starts disabled, so finding it enabled after lighting shows that the bomber turned it on.
    sound->SetEnabled(false);
    // Kept inactive while the Bomber is added and its fields are filled in; switched on earlier,
    // it could start with default times and no body or fuse.
    trigger->SetActive(false);
    bomber = trigger->AddComponent<Bomber>();
    bomber->mainObject = bodyObject;
    bomber->DestroyOnZeroHealth = fuse;
    bomber->DestroyTime = destroyTime;
    bomber->ExplosionWaitTime = waitTime;
    trigger->SetActive(true);
  }
  // Walks in and returns the time the fuse was lit.
  double Light() {
    // Lets the new components start while the player is still away, so the entry that follows is a
    // real one.
    t->Frames(2);
    player->transform().SetPosition({0, 0, 0});
    // Waits at most ten frames for the contact, so a bomber that never lights fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 10 && !bomber->lit(); ++i) t->Frames(1);
    EXPECT_TRUE(bomber->lit());
    // The time base for RunUntil, taken on the frame in which lighting was seen.
    return Time::time();
  }
  // Steps single frames up to a moment counted from the lighting. The small tolerance keeps
  // rounding from adding a frame, and a moment already past runs none.
  void RunUntil(double litAt, double after) {
    while (Time::time() < litAt + after - 1e-6) t->Frames(1);
  }
};

TEST_P(Bombers, EveryBomberIsOneProgressEventAndOnlyALiveOneBlowsUp) {
  const BomberCase& c = GetParam();
  Build(6);
  MakeBomber(c.destroyTime, c.explosionWaitTime);
  // A Ref turns false once its object is destroyed; the raw pointer would still look valid.
  const Ref<GameObject> whole = wave;
  const double lit = Light();
  EXPECT_TRUE(bomber->gameObject().GetComponent<AudioSource>()->enabled()) << "the fuse hisses";
  EXPECT_FALSE(bomber->gameObject().GetComponent<BoxCollider>()->enabled()) << "one trigger only";
  EXPECT_EQ(animator->currentStateName(), "Suicide");
  // The blast reaches the player wherever the player has got to.
  player->transform().SetPosition({500, 0, 500});
  // Health is read before the blast, so the check at the end measures only what the blast took.
  const float before = vitals->hitPoints;

  if (c.killAt >= 0) {
    RunUntil(lit, c.killAt);
    hp->ApplyDamage(500, &player->transform(), false);
    t->Frames(1);
    EXPECT_EQ(oh->TotalEnemies3, 1) << "the kill is the bomber's event";
    EXPECT_FALSE(fuse->activeSelf()) << "a shot-down bomber's fuse goes out";
  }
  // Needs a bomber that outlasts its blast by more than 0.2 s. Only the case with removal at 3 and
  // blast at 2 does; it is tried at 2.1 s, with the object still in the scene.
  if (c.blows && c.goneAt > c.explosionWaitTime + 0.2) {
    RunUntil(lit, c.explosionWaitTime + 0.1);
    EXPECT_FALSE(KillRouting::KillOne()) << "a bomber that has blown up is not there to be shot again";
  }
  // Looks 0.1 s before and 0.1 s after the expected moment, which pins the removal down from both
  // sides.
  RunUntil(lit, c.goneAt - 0.1);
  EXPECT_TRUE(whole) << "not yet";
  RunUntil(lit, c.goneAt + 0.1);
  EXPECT_FALSE(whole) << "the bomber is taken away " << c.goneAt << " s after the fuse";
  // Extra time in which a late blast or a second progress event would show up in the checks below.
  t->Advance(3);

  EXPECT_EQ(oh->TotalEnemies3, 1) << "one progress event, however the bomber ended";
  EXPECT_EQ(oh->CurrentObjective, 1);
  // MakeBomber leaves DamageOnExplosion alone, so the 10 points are the component's own default.
  EXPECT_FLOAT_EQ(vitals->hitPoints, before - (c.blows ? 10 : 0));
  EXPECT_EQ(AudioSystem::recording()->CountOf(AudioEvent::Kind::Play, "Explosion"), c.blows ? 1 : 0);
  EXPECT_EQ(t->Logged({"Trigger blows up"}), c.blows);
  EXPECT_FALSE(KillRouting::KillOne()) << "nothing is left to kill";
}

// A bomber that blows goes at the later of its two times: 1 and 2.5 give 2.5, 3 and 2 give 3. One
// shot before its removal is due goes at the removal time, 1 when shot at 0.5. One shot at 1.5,
// with the removal already waiting, goes when the blast would have come, at 2.
const std::vector<BomberCase> kBomberCases = {
    {"BlowsUpAtTheDefaultsThenGoes", 2, 2, -1, true, 2},
    // The removal would come first; it waits for the blast.
    {"AnEarlierRemovalWaitsForTheBlast", 1, 2.5f, -1, true, 2.5},
    {"ALaterRemovalComesAfterTheBlast", 3, 2, -1, true, 3},
    {"ShotDownBeforeTheBlast", 2, 2, 1, false, 2},
    {"ShotDownBeforeAnEarlyRemoval", 1, 2, 0.5, false, 1},
    {"ShotDownWhileTheRemovalWaits", 1, 2, 1.5, false, 2},
};
// Picks the cases that end in a blast, so the blast test shares their timings and needs no list of
// its own.
std::vector<BomberCase> Blowing() {
  std::vector<BomberCase> out;
  for (const BomberCase& c : kBomberCases)
    if (c.blows) out.push_back(c);
  return out;
}
const auto kBomberName = [](const auto& info) { return std::string(info.param.test); };

INSTANTIATE_TEST_SUITE_P(Timings, Bombers, ::testing::ValuesIn(kBomberCases), kBomberName);

// A type of its own lets the blast test run on fewer cases than Bombers, since every test of a
// parameterised fixture runs on all of its cases.
class BomberBlasts : public Bombers {};

TEST_P(BomberBlasts, TheBlastIsSeenWhereTheBomberStandsAndTakesTheBody) {
  const BomberCase& c = GetParam();
  Build(6);
  MakeBomber(c.destroyTime, c.explosionWaitTime);
  // Starts from no effects, so that the counts below are this bomber's alone.
  Effects::Clear();
  const Ref<GameObject> body = bodyObject;
  // Read in advance, because the bomber may already be gone when the explosion is looked at.
  const Vector3 stands = bomber->transform().position();
  const double lit = Light();
  // Three frames before the blast there must be no explosion and a body still standing; three
  // frames after it, exactly one.
  RunUntil(lit, c.explosionWaitTime - 0.05);
  EXPECT_EQ(Explosions(), 0u);
  EXPECT_TRUE(body->activeInHierarchy());
  RunUntil(lit, c.explosionWaitTime + 0.05);
  std::vector<Effect> live;
  Effects::Live(live);
  ASSERT_EQ(Explosions(), 1u);
  for (const Effect& e : live) {
    if (e.kind == EffectKind::Explosion) {
      EXPECT_TRUE(math::Near(e.from, stands));
    }
  }
  // Either outcome passes: the body may be destroyed or just switched off. The null check comes
  // first, so a destroyed body is not asked whether it is active.
  EXPECT_TRUE(!body || !body->activeInHierarchy()) << "the body went with the blast";
}

INSTANTIATE_TEST_SUITE_P(Timings, BomberBlasts, ::testing::ValuesIn(Blowing()), kBomberName);

// ---- Route markers --------------------------------------------------------------------

TEST_F(TriggerLevel, RouteMarkersShowOneAtATimeAsThePlayerReachesThem) {
  Build(3);
  std::vector<GameObject*> markers;
  for (int i = 0; i < 4; ++i) {
    // Markers stand 30 apart and are 4 wide, so the player is never in two at once.
    GameObject* m = Zone(("Destination " + std::to_string(i)).c_str(), {30.0f * static_cast<float>(i), 0, 0});
    markers.push_back(m);
  }
  // Each marker shows the next; all are on in the scene, in route order.
  for (int i = 0; i < 4; ++i) markers[i]->AddComponent<FinalDestination>()->NextPath = i < 3 ? markers[i + 1] : nullptr;
  t->Frames(2);
  // One digit per marker in route order, so "0100" means that only the second one shows.
  auto shown = [&] {
    std::string on;
    for (GameObject* m : markers) on += m->activeSelf() ? '1' : '0';
    return on;
  };
  // Each marker has hidden the one it leads to. Nothing leads to the first, so it alone is left.
  EXPECT_EQ(shown(), "1000");
  const char* after[] = {"0100", "0010", "0001", "0000"};
  for (int i = 0; i < 4; ++i) {
    // Reaching a marker hides it and shows the next. The last has no next, so the route ends with
    // none showing.
    WalkTo(markers[i]->transform().position());
    EXPECT_EQ(shown(), after[i]) << "at marker " << i;
  }
}

// ---- The checkpoint flourish ----------------------------------------------------------

class CheckpointFlourish : public TriggerLevel, public ::testing::WithParamInterface<float> {};

// Follows the flourish by real time at several time scales; at scale 0 it would never finish if it
// ran on game time.
TEST_P(CheckpointFlourish, PunchThenBannerThenGoneInRealTime) {
  Build(3);
  AudioSystem::Current()->clips().Register("punch", 0.3f);
  AudioSystem::Current()->clips().Register("whoosh", 0.5f);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<AudioSource>();
  GameObject* punch = GameObject::Create("Punch");
  punch->SetActive(false);
  GameObject* hud = GameObject::Create("Hud");
  GameObject* bannerObject = GameObject::Create("Banner");
  bannerObject->transform().SetParent(&hud->transform(), false);
  auto* banner = bannerObject->AddComponent<RectTransform>();
  // The banner starts 800 to the right of its place and has to slide to 0.
  banner->SetAnchoredPosition(Vector2(800, 0));
  GameObject* flourish = GameObject::Create("CheckpointReached");
  // Stays inactive until its fields and the time scale are set, so the sequence begins only when
  // the test switches it on.
  flourish->SetActive(false);
  auto* anims = flourish->AddComponent<CheckpointAnims>();
  anims->punchobj = punch;
  anims->tweenobj = banner;
  anims->punchsound = "punch";
  anims->tweensound = "whoosh";
  t->Frames(2);
  Time::SetTimeScale(GetParam());
  RecordingAudioBackend& heard = *AudioSystem::recording();
  // The flourish destroys itself at the end, so the test needs a reference that can tell.
  const Ref<GameObject> alive = flourish;

  flourish->SetActive(true);
  t->Frames(1);
  ASSERT_EQ(heard.Plays("punch").size(), 1u);
  // The volume varies within a range, so only its limits can be checked.
  const float loud = heard.Plays("punch")[0].volume;
  EXPECT_GE(loud, CheckpointAnims::kQuietest);
  EXPECT_LE(loud, CheckpointAnims::kLoudest);
  EXPECT_TRUE(punch->activeSelf());
  // The punch lasts about a second: it is still there at 0.9 s and gone at 1.1 s, when the whoosh
  // has played and the banner has only begun to move.
  t->Advance(0.9);
  EXPECT_TRUE(punch->activeSelf());
  EXPECT_TRUE(heard.Plays("whoosh").empty());
  t->Advance(0.2);
  EXPECT_FALSE(punch->activeSelf());
  ASSERT_EQ(heard.Plays("whoosh").size(), 1u);
  EXPECT_GT(banner->anchoredPosition().x, 600);
  // Half-way through an ease-out the banner is three quarters of the way in.
  t->Advance(0.4);
  // About 1.5 s in, the one-second slide is half done. Three quarters of 800 is 600, which leaves
  // 200; the margin of 40 allows for a frame or so of offset.
  EXPECT_NEAR(banner->anchoredPosition().x, 200, 40);
  EXPECT_TRUE(bannerObject->activeSelf());
  t->Advance(0.6);
  EXPECT_NEAR(banner->anchoredPosition().x, 0, 1e-3);
  EXPECT_FALSE(bannerObject->activeSelf());
  EXPECT_FALSE(alive) << "it takes itself away";
  // Counted again at the end, to show that the punch was not played twice.
  EXPECT_EQ(heard.Plays("punch").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CheckpointFlourish, ::testing::Values(1.0f, 0.0f, 0.25f),
                         [](const auto& info) { return "Scale" + std::to_string(static_cast<int>(info.param * 100)); });

// ---- Start-up helpers -----------------------------------------------------------------

SquadMember* Member(const char* name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  // Inactive until all four components are on it, so none of them starts while another is still to
  // be added.
  o->SetActive(false);
  o->transform().SetPosition(at);
  o->AddComponent<NavMeshAgent>();
  o->AddComponent<SquadBullet>();
  o->AddComponent<SquadHealth>();
  auto* m = o->AddComponent<SquadMember>();
  o->SetActive(true);
  return m;
}

class SquadSetUp : public TriggerLevel, public ::testing::WithParamInterface<bool> {};

// The members stand apart from their captain, so only the setter can tell them who leads.
TEST_P(SquadSetUp, TheCaptainHasItsListedMembersBeforeAnyOfThemStarts) {
  // The run without the setter is the control: it shows that these members find no captain by
  // themselves, so the setter must be what links them in the other run.
  const bool withSetter = GetParam();
  Build(3);
  GameObject* captainObject = GameObject::Create("Captain");
  captainObject->transform().SetPosition({40, 0, 40});
  auto* captain = captainObject->AddComponent<SquadLeader>();
  std::vector<SquadMember*> members = {Member("A", {44, 0, 40}), Member("B", {36, 0, 40}), Member("C", {40, 0, 36})};
  if (withSetter) {
    GameObject* o = GameObject::Create("SquadSetter");
    // Switched on only after the captain and the list are filled in, so it cannot start with an
    // empty list.
    o->SetActive(false);
    auto* setter = o->AddComponent<SquadMemberSetter>();
    setter->captain = captain;
    // In slot order: C first.
    setter->squadMembers = {members[2], members[0], members[1]};
    o->SetActive(true);
  }
  t->Frames(2);
  EXPECT_EQ(captain->memberCount(), withSetter ? 3u : 0u);
  // Slots follow the setter's list, not the order of creation. The list is C, A, B, so A has slot
  // 1, B slot 2 and C slot 0.
  const int slots[] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(members[i]->leader.get(), withSetter ? captain : nullptr) << members[i]->gameObject().name();
    // A member without a leader has slot -1, which cannot be mistaken for the first slot, 0.
    EXPECT_EQ(members[i]->slot(), withSetter ? slots[i] : -1) << members[i]->gameObject().name();
  }
}

INSTANTIATE_TEST_SUITE_P(Setter, SquadSetUp, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Listed" : "Unlisted"; });

TEST_F(TriggerLevel, TheStartCheckHidesItsCanvasAndWeapon) {
  Build(3);
  GameObject* canvasObject = GameObject::Create("RPSCanvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  GameObject* weapon = GameObject::Create("Weapon");
  auto* check = GameObject::Create("StartCheck")->AddComponent<StartlChk>();
  check->RPSCANVAS = canvasObject;
  check->Weapon = weapon;
  t->Frames(1);
  // The canvas component is switched off but the weapon's whole object is, so the two are checked
  // in different ways.
  EXPECT_FALSE(canvas->enabled());
  EXPECT_TRUE(canvasObject->activeSelf()) << "only the canvas goes, not its object";
  EXPECT_FALSE(weapon->activeSelf());
}

// ---- What the scenes write -----------------------------------------------------------

// Every trigger as a level file names it: by type, with its fields under their own names.
TEST(TriggersInScenes, ALevelFileNamesEachTriggerAndItsFields) {
  namespace fs = std::filesystem;
  const std::string content = testing_support::MakeTempDir("sh-triggers-content-");
  fs::create_directories(fs::path(content) / "prefabs");
  // Fields refer to other objects by id. Where a field holds a component, as tweenobj, captain and
  // squadMembers do, the id names the object that carries it. The Member even lists itself, by its
  // own id 12.
  std::ofstream(fs::path(content) / "prefabs" / "Route.json") << R"json({"objects": [{"id": 1, "name": "Route", "children": [
    {"id": 2, "name": "Body", "components": [{"type": "EnemyDamage"}, {"type": "Animator"}]},
    {"id": 3, "name": "Fuse"},
    {"id": 4, "name": "Trigger", "components": [{"type": "BoxCollider"}, {"type": "Bomber", "mainObject": 2,
      "DestroyOnZeroHealth": 3, "DamageOnExplosion": 25, "DestroyTime": 3, "ExplosionWaitTime": 1.5}]},
    {"id": 5, "name": "CheckPoint (1)", "components": [{"type": "Checkpoint"}]},
    {"id": 6, "name": "Next", "components": [{"type": "FinalDestination"}]},
    {"id": 7, "name": "Destination", "components": [{"type": "FinalDestination", "NextPath": 6}]},
    {"id": 8, "name": "Banner", "components": [{"type": "RectTransform"}]},
    {"id": 9, "name": "Reached", "components": [{"type": "CheckpointAnims", "punchobj": 3, "tweenobj": 8,
      "punchsound": "punch", "tweensound": "whoosh"}]},
    {"id": 10, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 11, "name": "Captain", "components": [{"type": "SquadLeader"}, {"type": "StartlChk", "RPSCANVAS": 10,
      "Weapon": 3}]},
    {"id": 12, "name": "Member", "components": [{"type": "SquadMember"},
      {"type": "SquadMemberSetter", "captain": 11, "squadMembers": [12]}]},
    {"id": 13, "name": "AnimCamera", "components": [{"type": "AnimationCamera", "AnimAnimator": 2, "timeLine": 6}]}
  ]}]})json";
  ModeGuard guard;
  ApplicationOptions options;
  options.contentDir = content;
  {
    // The app lives in an inner block, so it is gone before its content folder is deleted.
    TestApp t(options);
    LevelManegs::Levelindex = 3;
    GameObject* route = Prefabs::Instantiate("Route");
    ASSERT_NE(route, nullptr);
    // Finds a child of the prefab by name. A missing one is reported by name and gives null.
    auto at = [&](const char* name) {
      Transform* child = route->transform().Find(name);
      EXPECT_NE(child, nullptr) << name;
      return child ? &child->gameObject() : nullptr;
    };
    ASSERT_NE(at("Trigger"), nullptr);
    auto* bomber = at("Trigger")->GetComponent<Bomber>();
    ASSERT_NE(bomber, nullptr);
    EXPECT_EQ(bomber->mainObject.get(), at("Body"));
    EXPECT_EQ(bomber->DestroyOnZeroHealth.get(), at("Fuse"));
    // 25 differs from the default of 10, so a field that was not read from the file would show.
    EXPECT_FLOAT_EQ(bomber->DamageOnExplosion, 25);
    EXPECT_FLOAT_EQ(bomber->DestroyTime, 3);
    EXPECT_FLOAT_EQ(bomber->ExplosionWaitTime, 1.5f);
    EXPECT_NE(at("CheckPoint (1)")->GetComponent<Checkpoint>(), nullptr);
    // Hidden by the marker before it on the first frame; the reference is what counts here.
    EXPECT_EQ(at("Destination")->GetComponent<FinalDestination>()->NextPath.get(),
              at("Next"));
    auto* anims = at("Reached")->GetComponent<CheckpointAnims>();
    // The file gives only the id of the Banner object; the field must hold the RectTransform on
    // it.
    EXPECT_EQ(anims->tweenobj.get(), at("Banner")->GetComponent<RectTransform>());
    EXPECT_EQ(anims->punchsound, "punch");
    EXPECT_EQ(anims->tweensound, "whoosh");
    auto* check = at("Captain")->GetComponent<StartlChk>();
    EXPECT_EQ(check->RPSCANVAS.get(), at("Canvas"));
    auto* setter = at("Member")->GetComponent<SquadMemberSetter>();
    EXPECT_EQ(setter->captain.get(), at("Captain")->GetComponent<SquadLeader>());
    // An assertion, because the next check reads the first element and must not run on an empty
    // list.
    ASSERT_EQ(setter->squadMembers.size(), 1u);
    EXPECT_EQ(setter->squadMembers[0].get(), at("Member")->GetComponent<SquadMember>());
    auto* intro = at("AnimCamera")->GetComponent<AnimationCamera>();
    EXPECT_EQ(intro->AnimAnimator.get(), at("Body")->GetComponent<Animator>());
    // Fails on any log line that mentions the prefab's file, and prints that line.
    for (const std::string& line : t.lines()) EXPECT_EQ(line.find("Route.json"), std::string::npos) << line;
  }
  fs::remove_all(content);
}

}  // namespace
