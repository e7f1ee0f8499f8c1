/*
 * Runs a campaign mission as a chain of steps driven by kills, or survival as an endless refill of
 * enemies. Start turns the level index into a mission, sets the kill target and enters step 0.
 * Each kill then arrives at Progressed, which lowers the target and moves one step on, or reports
 * success once the target is already 0. Entering a step switches its objects on and runs
 * level_starter, which holds the special actions of single missions and calls mission_starter for
 * the start point and the text. Survival skips the steps: its kills only raise the tally and clone
 * a replacement.
 */
#include "game/actors/ObjectivesHandler.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Text.h"
#include "game/actors/GameControllerMap.h"
#include "game/mission/GameManager.h"
#include "game/mission/TimeController.h"
#include "game/presentation/Typing.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/Pick.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SceneObjects.h"
#include "kit/minimap/MinimapMarker.h"
#include "kit/path/PathMover.h"
#include "kit/path/WaypointPath.h"
#include "kit/presentation/PulseScale.h"

using namespace eng;

// Progressed starts "doenemycount" and "startenemyanimation" through Invoke by these strings, so a
// method renamed here must be renamed there too.
ENG_DEFINE_COMPONENT(ObjectivesHandler, Component) {
  c.Method("Progressed", &ObjectivesHandler::Progressed);
  c.Method("InitMission", &ObjectivesHandler::InitMission);
  c.Method("InitObjective", &ObjectivesHandler::InitObjective);
  c.Method("ClearObjective", &ObjectivesHandler::ClearObjective);
  c.Method("AdvanceObjective", &ObjectivesHandler::AdvanceObjective);
  c.Method("level_starter", &ObjectivesHandler::level_starter);
  c.Method("mission_starter", &ObjectivesHandler::mission_starter);
  c.Method("InstantiateEnemy", &ObjectivesHandler::InstantiateEnemy);
  c.Method("doenemycount", &ObjectivesHandler::doenemycount);
  c.Method("startenemyanimation", &ObjectivesHandler::startenemyanimation);
}

void ObjectivesHandler::Visit(FieldVisitor& v) {
  v.Field("Player", Player);
  v.Field("EnemyAnimation", EnemyAnimation);
  v.Field("missiontext", missiontext);
  v.Field("enemycount", enemycount);
  v.Field("totalenemies", totalenemies);
  v.Field("Player_Path", Player_Path);
  v.Field("AllMissions", AllMissions);
  v.Field("CurrentObjective", CurrentObjective);
  v.Field("TotalEnemies", TotalEnemies);
  v.Field("TotalEnemies2", TotalEnemies2);
  v.Field("TotalEnemies3", TotalEnemies3);
}

namespace {

// Seconds from a kill to the new number on the label; the notice comes first, after half a second.
constexpr float kCountDelay = 2.3f;
constexpr float kNoticeDelay = 0.5f;

const char* const kSurvivalWelcome =
    "Welcome!....There is no time limit in this Mode...Explore the area\n"
    "Kill as many enemies as u like...Have Fun....!";

constexpr auto Switch = &SceneObjects::Switch;

}  // namespace

// Levels 1, 4 and 8 trade missions in a ring, so no mission is lost or played twice. The titles
// follow the level and not the mission: level index 1 plays mission 4, whose text says "Mission
// 2", and index 8 plays mission 1, titled "Mission 9".
int ObjectivesHandler::MissionForLevel(int levelIndex) {
  switch (levelIndex) {
    case 1: return 4;
    case 4: return 8;
    case 8: return 1;
    default: return levelIndex;
  }
}

bool ObjectivesHandler::Survival() const { return PlayModes::Current() == PlayMode::Survival; }

void ObjectivesHandler::Start() {
  // Other code finds the handler through this pointer, and a kill routed before it is set is
  // logged as an error and not counted.
  instance = this;
  if (GameManager* gm = GameManager::instance.get()) {
    // References set in the scene win; the manager only fills the gaps.
    if (!Player) Player = gm->Fpsplayer;
    if (!enemycount) enemycount = gm->TotalEnemyCount;
    if (!missiontext) missiontext = gm->MissionStatement;
  } else if (!Player || !enemycount || !missiontext) {
    Log::Warning("ObjectivesHandler: no GameManager in the scene; unset player and labels stay unset");
  }

  CurrentMission = MissionForLevel(LevelManegs::Levelindex);
  CurrentObjective = 0;
  // The target comes from the scene's list by mission, not by level index, and replaces whatever
  // the TotalEnemies field held.
  if (CurrentMission >= 0 && CurrentMission < static_cast<int>(totalenemies.size())) {
    TotalEnemies = totalenemies[static_cast<size_t>(CurrentMission)];
  } else {
    Log::Line(LogLevel::Error, "ObjectivesHandler: no kill target for mission ", CurrentMission,
              "; the first kill completes it");
    TotalEnemies = 0;
  }
  if (TotalEnemies < 0) {
    // A negative target would swallow every event and the mission could never end.
    Log::Line(LogLevel::Error, "ObjectivesHandler: kill target ", TotalEnemies, " of mission ", CurrentMission,
              " is negative; using 0");
    TotalEnemies = 0;
  }
  // The kill that finds the target at 0 is the one that completes the mission, so one more is
  // needed than the list says. With 4 in the list the label reads "0 / 5": four kills bring the
  // target to 0 and the fifth reports success.
  TotalEnemies2 = TotalEnemies + 1;

  // Returns before InitMission, so survival switches on no step objects and runs no mission
  // actions; the player starts at this object's own position.
  if (Survival()) {
    if (Player) Player->transform().SetPosition(transform().position());
    if (enemycount) enemycount->SetText(" 0 ");
    // No time limit in survival: the clock shows nothing and never runs out, but the
    // failure panel still shows how long the player held out.
    if (TimeController* clock = TimeController::Instance.get()) clock->RunWithoutLimit();
    TypeMission(kSurvivalWelcome);
    return;
  }

  InitMission(CurrentMission);
  if (enemycount) enemycount->SetText("0 / " + std::to_string(TotalEnemies2));
}

int ObjectivesHandler::StepCount(int mission) const {
  // An unknown mission counts as having no steps, which lets callers check mission and step with
  // one comparison.
  if (mission < 0 || mission >= static_cast<int>(AllMissions.size())) return 0;
  return static_cast<int>(AllMissions[static_cast<size_t>(mission)].Objectives.size());
}

GameObject* ObjectivesHandler::StepObject(int mission, int step, int position) const {
  // Also guards the mission index: an unknown mission has 0 steps, so every step is refused before
  // AllMissions is indexed. Callers get null both for a position that does not exist and for an
  // empty reference.
  if (step < 0 || step >= StepCount(mission) || position < 0) return nullptr;
  const auto& objects = AllMissions[static_cast<size_t>(mission)].Objectives[static_cast<size_t>(step)].AssociatedObjects;
  if (position >= static_cast<int>(objects.size())) return nullptr;
  return objects[static_cast<size_t>(position)].AssociatedObject.get();
}

void ObjectivesHandler::InitMission(int index) {
  // An index out of range keeps the mission already set. The step is not reset here; Start does
  // that beforehand.
  if (index >= 0 && index < static_cast<int>(AllMissions.size())) CurrentMission = index;
  InitObjective(CurrentObjective);
}

void ObjectivesHandler::InitObjective(int index) {
  // CurrentObjective changes only for a step that exists. In a mission of three steps, advancing
  // from step 2 asks for step 3, stays on 2 and runs the actions of step 2 again.
  if (index >= 0 && index < StepCount(CurrentMission)) {
    CurrentObjective = index;
    for (auto& a : AllMissions[static_cast<size_t>(CurrentMission)].Objectives[static_cast<size_t>(index)].AssociatedObjects)
      Switch(a.AssociatedObject, true);
  }
  // Past the last step the step's own actions still replay: later events keep counting
  // down on the last step until the target is met.
  level_starter();
}

void ObjectivesHandler::ClearObjective(int index) {
  if (index < 0 || index >= StepCount(CurrentMission)) return;
  // Objects without the flag stay on into the following steps.
  for (auto& a : AllMissions[static_cast<size_t>(CurrentMission)].Objectives[static_cast<size_t>(index)].AssociatedObjects)
    if (a.DeActivateAfterCompletion) Switch(a.AssociatedObject, false);
}

void ObjectivesHandler::AdvanceObjective() {
  // Clearing comes first so that an object listed in both steps ends up on; the other way round it
  // would be switched off just after the new step had started it.
  ClearObjective(CurrentObjective);
  InitObjective(CurrentObjective + 1);
}

void ObjectivesHandler::Progressed() {
  // Survival has no target to reach: every kill only counts and brings a replacement.
  if (Survival()) {
    // TotalEnemies is left alone in survival; only the tally grows.
    TotalEnemies3 += 1;
    Invoke("doenemycount", kCountDelay);
    // Once the mission is decided the result panel slows time almost to a stop, so bodies
    // are no longer cleared: a replacement per late kill would only pile up behind it.
    const GameManager* gm = GameManager::instance.get();
    // The tally and its label are already taken care of at this point; only the notice and the
    // replacement are dropped.
    if (gm && gm->ending() != GameManager::Ending::None) return;
    Invoke("startenemyanimation", kNoticeDelay);
    InstantiateEnemy();
    return;
  }
  // Each event moves exactly one step on, whatever the step's ObjectiveType says. A target of 2
  // goes 2, 1, 0 over two kills, and the third kill takes the path below.
  if (TotalEnemies > 0) {
    TotalEnemies -= 1;
    AdvanceObjective();
    TotalEnemies3 += 1;
    Invoke("doenemycount", kCountDelay);
    Invoke("startenemyanimation", kNoticeDelay);
    return;
  }
  // The target stays at 0 from here on, so any later kill comes this way too and asks for success
  // again.
  TotalEnemies3 += 1;
  Invoke("doenemycount", kCountDelay);
  Invoke("startenemyanimation", kNoticeDelay);
  if (GameManager* gm = GameManager::instance.get()) gm->OnSucessAfter(5);
  else Log::Error("ObjectivesHandler: mission complete, but the scene has no GameManager to end it");
}

// Reads the tally when the delayed call runs, not when the kill happened, so two kills in quick
// succession may show the same, higher number twice.
void ObjectivesHandler::doenemycount() {
  if (!enemycount) return;
  if (Survival()) enemycount->SetText(std::to_string(TotalEnemies3));
  else enemycount->SetText(std::to_string(TotalEnemies3) + " / " + std::to_string(TotalEnemies2));
}

void ObjectivesHandler::startenemyanimation() {
  // Without a prefab set there is simply no notice; counting does not depend on it.
  if (!EnemyAnimation.empty()) Prefabs::Instantiate(EnemyAnimation);
}

// -1, which no point answers to, when there is no path.
int ObjectivesHandler::RandomPathPoint() const { return Player_Path ? Pick::Index(Player_Path->count()) : -1; }

void ObjectivesHandler::InstantiateEnemy() {
  // Checked before the draw below, so that RandomPathPoint has at least one point to choose from
  // and its -1 for a missing path never reaches point().
  if (!Player_Path || Player_Path->count() == 0) {
    Log::Error("ObjectivesHandler: no player path to place a survival enemy on; no replacement");
    return;
  }
  GameObject* point = Player_Path->point(static_cast<size_t>(RandomPathPoint()));
  if (StepCount(0) == 0 || AllMissions[0].Objectives[0].AssociatedObjects.empty()) {
    Log::Error("ObjectivesHandler: mission 0 has no step-0 objects to copy as survival enemies; no replacement");
    return;
  }
  // The draw covers the whole list, so anything placed in the first step of mission 0 can turn up
  // as a survival enemy.
  GameObject* original = Pick::From(AllMissions[0].Objectives[0].AssociatedObjects)->AssociatedObject.get();
  if (!point || !original) {
    Log::Warning("ObjectivesHandler: the drawn survival spawn point or enemy is missing; no replacement");
    return;
  }
  // Survival never switches on the objects of mission 0, so the original may be inactive; the copy
  // is therefore activated explicitly.
  if (GameObject* copy = Prefabs::Clone(*original, point->transform().position(), math::Identity()))
    copy->SetActive(true);
}

// Without a player nothing happens and nothing is logged; a missing place is logged because it
// points to the scene's data.
void ObjectivesHandler::MovePlayerTo(const GameObject* place) {
  if (!Player) return;
  if (!place) {
    Log::Line(LogLevel::Warning, "ObjectivesHandler: mission ", CurrentMission,
              " start point is missing; the player stays where it is");
    return;
  }
  Player->transform().SetPosition(place->transform().position());
}

// Takes a position in Player_Path. MovePlayerTo(0) also lands here, since int matches exactly
// while a null pointer would need a conversion. Without a path the number is not used: the other
// overload gets null and leaves the player in place.
void ObjectivesHandler::MovePlayerTo(int point) {
  MovePlayerTo(Player_Path ? Player_Path->point(static_cast<size_t>(point)) : nullptr);
}

void ObjectivesHandler::TypeMission(const std::string& text) {
  if (!missiontext) return;
  // The typing effect is looked up on the label's own object, not on its parents or children.
  if (Typing* typing = missiontext->gameObject().GetComponent<Typing>()) {
    typing->Typer(text, 2);
  } else {
    Log::Warning("ObjectivesHandler: the mission label has no Typing; the text is shown at once");
    missiontext->SetText(text);
  }
}

void ObjectivesHandler::SetMissionText(const std::string& text) {
  if (missiontext) missiontext->SetText(text);
}

void ObjectivesHandler::SelectWeaponSlot(int slot) {
  // The rig's weapon set hears this as a message. It hangs under the camera, which the rig
  // keeps beside the player rather than under it (the controller names it), or in a rig
  // of one piece under the player itself.
  const GameManager* gm = GameManager::instance.get();
  GameObject* weapons = gm ? gm->Fpsweapon.get() : nullptr;
  // Just one broadcast goes out. Weapons under the player are reached through the player; weapons
  // elsewhere are addressed directly. Without a manager or a named weapon the player is the
  // fallback.
  if (weapons && !(Player && weapons->transform().IsChildOf(Player->transform())))
    weapons->BroadcastMessage("SelectWeapon", slot);
  else if (Player)
    Player->BroadcastMessage("SelectWeapon", slot);
}

void ObjectivesHandler::SetPulse(GameObject* object) {
  // A missing object is passed over silently, while one that lacks the component is logged.
  if (!object) return;
  if (auto* pulse = object->GetComponent<PulseScale>()) pulse->SetEnabled(true);
  else Log::Line(LogLevel::Warning, "ObjectivesHandler: '", object->name(), "' has no PulseScale to start");
}

// Cases are mission numbers after MissionForLevel, not level indices, and the literal points are
// positions in the scene's Player_Path, so reordering that path moves the starts. level_starter
// calls this at step 0 for missions 1 and 3 to 14, but not for 0, 2 or 15 and up.
void ObjectivesHandler::mission_starter() {
  switch (CurrentMission) {
    case 0:
      MovePlayerTo(4);
      TypeMission("Target: Kill One Enemies, Use Grenade to Destroy Vehicles...");
      break;
    case 1:
      MovePlayerTo(0);
      TypeMission("Mission 9:\tMove towards Checkpoint...");
      break;
    case 2:
      MovePlayerTo(2);
      TypeMission("Alert!..Bomber's wave is Coming... Tip:- Use Grenade...");
      break;
    case 3:
      MovePlayerTo(0);
      TypeMission("Mission 4:\tKill Six Enemies..,Try Shooting HeadShot..");
      break;
    case 4:
      // The start is the second object of the current step and not a path point, so the order of
      // that step's list in the scene matters. Mission 11 does the same.
      MovePlayerTo(StepObject(CurrentMission, CurrentObjective, 1));
      TypeMission("Mission 2:\t Use Sniper..\nTarget   :\t 5 Enemies..");
      SelectWeaponSlot(5);
      break;
    case 5:
      MovePlayerTo(3);
      TypeMission("Mission 6:\tNo Escape now..\nTarget   :\tEight Enemies..");
      break;
    case 6:
      MovePlayerTo(0);
      TypeMission("Mission 7:\t Welcome back Solider!");
      break;
    case 7:
      MovePlayerTo(5);
      TypeMission("Mission 8:\tSolider..!Show No mercy,Kill them All..\nTarget    :\t12 Enemies..");
      break;
    case 8:
      MovePlayerTo(13);
      TypeMission("Mission 5:\t Use Grenade to kill Enemies...");
      break;
    case 9:
      // This level's text is typed by the mission controller's intro.
      MovePlayerTo(7);
      break;
    case 10:
      MovePlayerTo(3);
      TypeMission("Mission 11:\tSolider..!Show No mercy,Kill them All..\nTarget    :\t12 Enemies..");
      break;
    case 11:
      MovePlayerTo(StepObject(CurrentMission, CurrentObjective, 1));
      TypeMission("Mission 12:\t Dont leave the Roof top,..Use Sniper..\nTarget   :\t 14 Enemies..");
      SelectWeaponSlot(5);
      break;
    case 12:
      MovePlayerTo(3);
      TypeMission("Mission 13:\tWelcome back Solider!..\nTarget    :\t13 Enemies..");
      break;
    case 13:
      MovePlayerTo(5);
      TypeMission("Mission 14:\t Use Grenade to kill Enemies...\nTarget    :\t  16 Enemies..");
      break;
    case 14:
      MovePlayerTo(2);
      TypeMission("Alert!..Bomber's wave is Coming... \nTip:- Use Grenade...");
      break;
    case 15:
      // Missions 15 to 22 draw a new point on every call and set their text at once instead of
      // typing it.
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 4<--\t Tip! Use Map to Find your enemies easily");
      break;
    case 16:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 5<--\t Shoot Explosive Drums...Use Sniper Scope");
      break;
    case 17:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 6<--\t Kill more Enemies with Sniper,Use Sniper Scope");
      break;
    case 18:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 7<--\t Careful with Explosive Drums, They can Destroy Everything");
      break;
    case 19:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 8<--\t This Mission Is a little tough,Try to Shoot them in head");
      break;
    case 20:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 9<--\t Send Dog to kill Enemies in Range");
      break;
    case 21:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 10<--\t Welcome Again!Shoot Explosive Drums..");
      break;
    case 22:
      MovePlayerTo(RandomPathPoint());
      SetMissionText("-->Mission 11<--\t Lets Finish Send Dog to kill Enemies in Range ");
      break;
    default:
      break;
  }
}

// Runs after every counted campaign kill that finds the target above 0, and once from Start. On a
// mission's last step the same branch runs again with each such kill, so actions added here must
// bear repetition. StepObject takes mission, step and position, all from 0, and gives null where
// the scene has less.
void ObjectivesHandler::level_starter() {
  GameManager* gm = GameManager::instance.get();
  const int m = CurrentMission;
  const int s = CurrentObjective;
  switch (m) {
    case 0:
      if (s == 1) {
        // The first kill leads to step 1, which hides an object of step 0 and pauses the mover of
        // an object belonging to step 2. The second kill leads to step 2, which lets that mover go
        // on with its speed set to 7 and enables the object's minimap marker.
        if (GameObject* o = StepObject(0, 0, 1)) o->SetActive(false);
        if (GameObject* o = StepObject(0, 2, 2))
          if (auto* mover = o->GetComponent<PathMover>()) mover->Pause();
      } else if (s == 2) {
        SetPulse(StepObject(0, 0, 8));
        if (GameObject* o = StepObject(0, 2, 2)) {
          if (auto* marker = o->GetComponent<MinimapMarker>()) marker->SetEnabled(true);
          if (auto* mover = o->GetComponent<PathMover>()) {
            mover->Resume();
            mover->ChangeSpeed(7);
          }
        }
      }
      break;
    case 1:
      // Level 8 plays this mission, and nothing else ever sets it going: its start point and
      // its "Move towards Checkpoint" text would never come.
      if (s == 0) mission_starter();
      break;
    case 2:
      if (s == 1) SetPulse(StepObject(2, 1, 1));
      break;
    case 4:
    case 11:
      if (s == 0) {
        // Runs before the controls are switched off, so the player is already at the start point
        // with weapon slot 5 requested.
        mission_starter();
        if (gm) {
          // No later step here switches the joystick or the run button back on.
          Switch(gm->Joystick, false);
          Switch(gm->RunBtn, false);
        }
        // The sniper sees farther than anyone: the main camera draws out to 160 m (mission
        // 4) or 190 m (mission 11).
        if (GameObject* main = GameObject::FindWithTag("MainCamera"))
          if (auto* camera = main->GetComponent<Camera>()) camera->farClipPlane = m == 4 ? 160.0f : 190.0f;
      }
      break;
    case 8:
    case 13:
      if (s == 0) {
        mission_starter();
        // Only the mission's start and text work without a manager; the grenade controls are
        // references it holds.
        if (gm) {
          Switch(gm->GrenadeHand, true);
          Switch(gm->Grenadeimage, true);
          Switch(gm->GrenadeBtn, true);
        }
      } else if (s == 1) {
        // A single space blanks the label once the first kill has moved the mission on.
        SetMissionText(" ");
        if (GameObject* o = StepObject(m, 0, 1)) o->transform().SetLocalScale(Vector3(1, 1, 1));
        // Only the hand goes away after the first step; the grenade image and button stay on.
        if (gm) Switch(gm->GrenadeHand, false);
        Log::Line(LogLevel::Error, "Mission: ", m);
      }
      break;
    case 9:
      if (s == 0) {
        mission_starter();
      } else if (s == 1) {
        // The first kill carries the player on to path point 1 and asks for weapon slot 2, which
        // makes step 1 a second start within the mission.
        MovePlayerTo(1);
        SelectWeaponSlot(2);
      }
      break;
    case 3:
    case 5:
    case 6:
    case 7:
    case 10:
    case 12:
    case 14:
      // These missions need nothing beyond their start point and text; their later steps only
      // switch objects.
      if (s == 0) mission_starter();
      break;
    default:
      break;
  }
}
