#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class WaypointPath;

// One arcade map: its scenery, where the player may start, where enemies may appear and
// which enemies.
struct Environment {
  std::string Name;
  eng::Ref<eng::GameObject> Map;
  eng::Ref<WaypointPath> Player_Path;
  float spawn_Distance = 0;
  eng::Ref<WaypointPath> Enemy_path;
  std::vector<std::string> Enemies;  // enemy prefabs
  void Visit(eng::FieldVisitor& v);
};

// One of the two remembered spawn points.
struct SpawnData {
  bool Have = false;
  eng::Ref<eng::GameObject> Datapoint;
  SpawnData() = default;
  SpawnData(bool have, eng::GameObject* point) : Have(have), Datapoint(point) {}
};

// Runs an arcade level: picks the map, places the player, keeps a few enemies alive away
// from the player, counts kills and declares success when the level's quota is killed.
class GameControllerMap : public eng::Component {
  ENG_COMPONENT(GameControllerMap)

 public:
  static inline eng::Ref<GameControllerMap> instance;

  std::vector<Environment> All_Environment;
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::Text> EnemyCounter;
  std::string EnemyAnimation;  // prefab of the kill notification
  int current_enemies = 0;
  int kill_enemies = 0;
  int total_enemies = 0;
  std::array<SpawnData, 2> SpawnPoints;

  void Awake() override;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void On_Kill();
  void Spawn_Manager();
  void Spawn_Enemy(int amount);
  static int Get_EnvIndex();
  static int Get_totalEnemies();
  static float Distance(const eng::Transform& from, const eng::Transform& to);

  // Delayed-call targets.
  void updatetext();
  void startenemyanimation();

 private:
  Environment* CurrentEnvironment();
  // The enemy kinds of the map that have not failed to instantiate on this level.
  bool AnyKindLeft(const Environment& env) const;
  const std::string* DrawKind(const Environment& env) const;
  // One enemy at the point, counted only when it appears.
  bool SpawnAt(eng::GameObject& point);
  bool first_spawning = false;
  std::vector<std::string> brokenKinds_;
};
