/*
 * Runs an arcade level's enemy quota: Start switches on the map, places the player and calls for
 * the opening wave, and each On_Kill either brings a replacement or, at the full quota, ends the
 * level. Spawn_Manager decides how many enemies to ask for, Spawn_Enemy finds the points, and
 * SpawnAt creates the enemy and counts it. current_enemies counts everything spawned so far, not
 * those still alive, so it does not fall on a kill. The two SpawnPoints remember recent places so
 * single spawns move about the map.
 */
#include "game/actors/GameControllerMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/Pick.h"
#include "kit/path/WaypointPath.h"

using namespace eng;

ENG_DEFINE_COMPONENT(GameControllerMap, Component) {
  c.Method("On_Kill", &GameControllerMap::On_Kill);
  c.Method("Spawn_Manager", &GameControllerMap::Spawn_Manager);
  c.Method("Spawn_Enemy", &GameControllerMap::Spawn_Enemy);
  c.Method("updatetext", &GameControllerMap::updatetext);
  c.Method("startenemyanimation", &GameControllerMap::startenemyanimation);
}

void Environment::Visit(FieldVisitor& v) {
  v.Field("Name", Name);
  v.Field("Map", Map);
  v.Field("Player_Path", Player_Path);
  v.Field("spawn_Distance", spawn_Distance);
  v.Field("Enemy_path", Enemy_path);
  v.Field("Enemies", Enemies);
}

void GameControllerMap::Visit(FieldVisitor& v) {
  v.Field("All_Environment", All_Environment);
  v.Field("Player", Player);
  v.Field("EnemyCounter", EnemyCounter);
  v.Field("EnemyAnimation", EnemyAnimation);
  v.Field("current_enemies", current_enemies);
  v.Field("kill_enemies", kill_enemies);
  v.Field("total_enemies", total_enemies);
}

namespace {

constexpr float kCountDelay = 2.4f;
constexpr float kNoticeDelay = 0.5f;
constexpr int kFirstWave = 3;

// Points are compared by name, so two different points with the same name count as one place. A
// slot whose object is gone matches nothing.
bool SameName(const GameObject& point, const SpawnData& slot) {
  const GameObject* remembered = slot.Datapoint.get();
  return remembered && remembered->name() == point.name();
}

}  // namespace

// A negative level index is a broken hand-over from the menus; it plays as the first level.
int GameControllerMap::Get_EnvIndex() { return LevelCatalogue::MapOfLevel(LevelManegs::Levelindex); }

int GameControllerMap::Get_totalEnemies() { return LevelCatalogue::ArcadeQuota(LevelManegs::Levelindex); }

float GameControllerMap::Distance(const Transform& from, const Transform& to) {
  return glm::distance(from.position(), to.position());
}

void GameControllerMap::Awake() { instance = this; }

// Null when the scene has no map for this level; the callers test for it. The pointer leads into
// All_Environment and holds only while that vector is unchanged.
Environment* GameControllerMap::CurrentEnvironment() {
  int index = Get_EnvIndex();
  if (index < 0 || index >= static_cast<int>(All_Environment.size())) return nullptr;
  return &All_Environment[static_cast<size_t>(index)];
}

void GameControllerMap::Start() {
  if (GameManager* gm = GameManager::instance.get()) {
    // Only references left unset are filled in, so values stored with the scene win over the
    // GameManager's.
    if (!Player) Player = gm->Fpsplayer;
    if (!EnemyCounter) EnemyCounter = gm->TotalEnemyCount;
  } else if (!Player || !EnemyCounter) {
    Log::Warning("GameControllerMap: no GameManager in the scene; unset player and counter stay unset");
  }
  if (LevelManegs::Levelindex < 0)
    Log::Line(LogLevel::Error, "GameControllerMap: level index ", LevelManegs::Levelindex,
              " is negative; playing the first level of the first map");

  Environment* env = CurrentEnvironment();
  if (!env)
    Log::Line(LogLevel::Error, "GameControllerMap: level ", LevelManegs::Levelindex, " needs map ", Get_EnvIndex(),
              " but the scene has ", All_Environment.size(), "; no map, start point or enemies");
  if (env && env->Map) env->Map->SetActive(true);
  total_enemies = Get_totalEnemies();

  if (env && Player) {
    // -1 stands for no path, which then leads to a null start point and the warning below.
    const int i = env->Player_Path ? Pick::Index(env->Player_Path->count()) : -1;
    GameObject* start = i >= 0 ? env->Player_Path->point(static_cast<size_t>(i)) : nullptr;
    if (start) Player->transform().SetPosition(start->transform().position());
    else Log::Warning("GameControllerMap: the map has no player start point; the player stays where it is");
  }

  // Both memories start at the controller itself, so until two spawns have happened a
  // point named like the controller is never taken.
  SpawnPoints[0] = SpawnData(false, &gameObject());
  SpawnPoints[1] = SpawnData(false, &gameObject());

  kill_enemies = 0;
  current_enemies = 0;
  if (EnemyCounter) EnemyCounter->SetText(std::to_string(kill_enemies) + " / " + std::to_string(total_enemies));
  // Has to come last: spawning reads the quota, the reset count, the player's new position and the
  // two remembered points.
  Spawn_Manager();
}

// The first call asks for up to three enemies and later ones for a single enemy until the quota
// has been spawned. A quota of 2 opens with 2, which Spawn_Enemy places by its stricter rule.
void GameControllerMap::Spawn_Manager() {
  if (!first_spawning) {
    first_spawning = true;
    Spawn_Enemy(std::min(total_enemies, kFirstWave));
    return;
  }
  if (current_enemies < total_enemies) Spawn_Enemy(1);
}

bool GameControllerMap::AnyKindLeft(const Environment& env) const {
  for (const std::string& kind : env.Enemies)
    if (std::find(brokenKinds_.begin(), brokenKinds_.end(), kind) == brokenKinds_.end()) return true;
  return false;
}

// Returns a pointer into env.Enemies, or null when every kind has failed. A kind listed twice is
// put up for the draw twice.
const std::string* GameControllerMap::DrawKind(const Environment& env) const {
  std::vector<const std::string*> usable;
  for (const std::string& kind : env.Enemies)
    if (std::find(brokenKinds_.begin(), brokenKinds_.end(), kind) == brokenKinds_.end()) usable.push_back(&kind);
  const std::string* const* kind = Pick::From(usable);
  return kind ? *kind : nullptr;
}

// False means nothing was spawned or counted, so the caller must not record the point.
bool GameControllerMap::SpawnAt(GameObject& point) {
  Environment* env = CurrentEnvironment();
  const std::string* kind = env ? DrawKind(*env) : nullptr;
  if (!kind) return false;
  GameObject* enemy = Prefabs::Instantiate(*kind, point.transform().position(), math::Identity());
  if (!enemy) {
    // Counting a spawn nobody can be killed for would leave the quota out of reach; the
    // kind is not drawn again on this level.
    brokenKinds_.push_back(*kind);
    Log::Line(LogLevel::Error, "GameControllerMap: enemy '", *kind, "' could not be made; the spawn is not counted");
    return false;
  }
  current_enemies += 1;
  enemy->SetActive(true);
  return true;
}

// Draws random points until enough enemies are placed or the draws run out, then falls back to a
// single unrestricted spawn if none was placed.
void GameControllerMap::Spawn_Enemy(int amount) {
  Environment* env = CurrentEnvironment();
  WaypointPath* path = env ? env->Enemy_path.get() : nullptr;
  const int points = path ? static_cast<int>(path->count()) : 0;
  if (points == 0) {
    Log::Error("GameControllerMap: the map has no enemy spawn points; no enemy spawns");
    return;
  }
  if (amount <= 0) return;
  if (env->Enemies.empty()) {
    Log::Error("GameControllerMap: the map has no enemy type; no enemy spawns and none is counted");
    return;
  }
  const GameObject* player = Player.get();

  int spawned = 0;
  // The limit keeps the search finite when few points qualify: five points allow ten draws. A
  // failed draw of any sort uses one up.
  const int attempts = 2 * points;
  for (int attempt = 0; attempt < attempts && AnyKindLeft(*env); ++attempt) {
    GameObject* point = path->point(static_cast<size_t>(Pick::Index(path->count())));
    if (!point) continue;
    // Without a player there is nobody to keep enemies away from.
    if (player && !(Distance(point->transform(), player->transform()) > env->spawn_Distance)) continue;

    // The amount itself marks the opening wave, so another caller passing 3 would get this looser
    // rule too.
    if (amount == kFirstWave) {
      // The opening wave of a big quota takes any far-enough point, even one twice.
      if (!SpawnAt(*point)) continue;
      // spawned still holds the count before this enemy, so 1 means the second and 2 the third.
      // The first point is not remembered.
      if (spawned == 1) {
        SpawnPoints[0] = SpawnData(true, point);
        SpawnPoints[1] = SpawnData(false, point);
      } else if (spawned == 2) {
        SpawnPoints[1] = SpawnData(true, point);
        SpawnPoints[0].Have = false;
      }
      if (++spawned == kFirstWave) break;
      continue;
    }

    // Otherwise never the last two points again, so enemies do not pile up in one place.
    if (SameName(*point, SpawnPoints[0]) || SameName(*point, SpawnPoints[1])) continue;
    // Have marks the newest point, and the slot without it is the one to overwrite. After a wave
    // at A, B and C the slots hold B and C with C marked, so a next spawn at D replaces B and
    // leaves C and D barred.
    const int slot = !SpawnPoints[0].Have ? 0 : !SpawnPoints[1].Have ? 1 : -1;
    if (slot < 0 || !SpawnAt(*point)) continue;
    SpawnPoints[static_cast<size_t>(slot)] = SpawnData(true, point);
    SpawnPoints[static_cast<size_t>(1 - slot)].Have = false;
    if (++spawned == amount) break;
  }
  // A part of the amount is enough to stop here; the fallback is for a search that placed nothing
  // while some kind can still be made.
  if (spawned > 0 || !AnyKindLeft(*env)) return;

  // Nothing acceptable in the budget: one enemy anywhere, so every call brings one.
  GameObject* point = path->point(static_cast<size_t>(Pick::Index(path->count())));
  if (!point) {
    Log::Error("GameControllerMap: the drawn enemy spawn point is missing; no enemy spawns");
    return;
  }
  // Neither the distance to the player nor the remembered points are checked here. On success the
  // point goes into slot 0 and slot 1 becomes the next to be overwritten.
  if (!SpawnAt(*point)) return;
  SpawnPoints[0] = SpawnData(true, point);
  SpawnPoints[1].Have = false;
}

// With a quota of 5, three enemies open the level, the first two kills bring the fourth and fifth,
// the next two bring none, and the fifth kill ends the level. The equality test lets the ending be
// asked for once, as later kills go past the quota.
void GameControllerMap::On_Kill() {
  kill_enemies += 1;
  Invoke("updatetext", kCountDelay);
  Invoke("startenemyanimation", kNoticeDelay);
  if (current_enemies < total_enemies) {
    Spawn_Manager();
  } else if (kill_enemies == total_enemies) {
    if (GameManager* gm = GameManager::instance.get()) gm->OnSucessAfter(5);
    else Log::Error("GameControllerMap: quota killed, but the scene has no GameManager to end the level");
  }
}

// Reads the counts when the delay is over, so two quick kills can both show the newer number.
void GameControllerMap::updatetext() {
  if (!EnemyCounter) return;
  EnemyCounter->SetText(std::to_string(kill_enemies) + " / " + std::to_string(total_enemies));
  // The counter's own pulse and colour change; other objects may use the same ids.
  Tween::Restart(EnemyCounter->gameObject(), "scale");
  Tween::Restart(EnemyCounter->gameObject(), "togreen");
}

void GameControllerMap::startenemyanimation() {
  if (!EnemyAnimation.empty()) Prefabs::Instantiate(EnemyAnimation);
}
