#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/actors/ObjectiveTypes.h"

namespace eng {
class Text;
}
class WaypointPath;

// Runs a campaign or survival mission: every progress event (a kill, a destroyed vehicle's
// occupant, a parked car, an exploded bomber) advances one step and counts towards the
// mission's target; the event after the target completes the mission.
class ObjectivesHandler : public eng::Component {
  ENG_COMPONENT(ObjectivesHandler)

 public:
  static inline eng::Ref<ObjectivesHandler> instance;

  eng::Ref<eng::GameObject> Player;
  std::string EnemyAnimation;  // prefab of the kill notification
  eng::Ref<eng::Text> missiontext;
  eng::Ref<eng::Text> enemycount;
  std::vector<int> totalenemies;
  eng::Ref<WaypointPath> Player_Path;
  std::vector<Mission> AllMissions;
  int CurrentObjective = 0;
  int TotalEnemies = 0;   // steps of the target still to go
  int TotalEnemies2 = 0;  // the target shown to the player
  int TotalEnemies3 = 0;  // progress events so far

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void Progressed();
  void InitMission(int index);
  void InitObjective(int index);
  void ClearObjective(int index);
  // Clears the current step and starts the next: how every event, checkpoint and intro
  // moves the mission on by one.
  void AdvanceObjective();
  void level_starter();
  void mission_starter();
  void InstantiateEnemy();
  // Asks the player's weapon set for a slot.
  void SelectWeaponSlot(int slot);
  int currentMission() const { return CurrentMission; }
  // Level index 1 plays mission 4, 4 plays 8, 8 plays 1; every other its own number.
  static int MissionForLevel(int levelIndex);

  // Delayed-call targets.
  void doenemycount();
  void startenemyanimation();

 private:
  eng::GameObject* StepObject(int mission, int step, int position) const;
  int StepCount(int mission) const;
  void MovePlayerTo(int point);
  void MovePlayerTo(const eng::GameObject* place);
  int RandomPathPoint() const;
  void TypeMission(const std::string& text);
  void SetMissionText(const std::string& text);
  void SetPulse(eng::GameObject* object);
  bool Survival() const;
  int CurrentMission = 0;
};
