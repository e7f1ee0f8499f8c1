// Scene and prefab reading: a first load that parses and compiles, a load from the kept
// template, large and deep files (building is linear in objects and depth), and the object
// pool that hands prefab instances out again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace eng;

namespace {

class Crumb : public Component {
  ENG_COMPONENT(Crumb)
 public:
  int health = 100;
  float speed = 1;
  Ref<GameObject> other;
  void Visit(FieldVisitor& v) override {
    v.Field("health", health);
    v.Field("speed", speed);
    v.Field("other", other);
  }
};

}  // namespace

ENG_DEFINE_COMPONENT(Crumb, Component) {}

namespace {

namespace fs = std::filesystem;

ApplicationOptions Quiet() {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (fs::temp_directory_path() / "sh-bench-scene").string();
  o.logToFile = false;
  o.contentDir = (fs::temp_directory_path() / "sh-bench-scene-content").string();
  fs::create_directories(fs::path(o.contentDir) / "prefabs");
  std::ofstream(fs::path(o.contentDir) / "prefabs" / "Shot.json")
      << R"({"objects": [{"id": 1, "name": "Shot", "components": [{"type": "Crumb", "health": 5, "other": 3}],
             "children": [{"id": 2, "name": "Trail", "position": [0, 1, 0], "components": [{"type": "Crumb"}]},
                          {"id": 3, "name": "Tip", "position": [0, 2, 0]}]}]})";
  return o;
}

// `count` objects with a component each, in chains `depth` objects long, each referring to
// the first object of its chain. (Chains, not thousands of top objects: adding a top object
// scans the scene's list of them today, which is the core's cost, not the reader's.)
std::string WriteScene(int count, int depth) {
  std::string path = (fs::temp_directory_path() /
                      ("sh-bench-scene-" + std::to_string(count) + "-" + std::to_string(depth) + ".json"))
                         .string();
  std::ofstream out(path);
  out << R"({"objects": [)";
  int id = 1;
  for (int chain = 0; id <= count; ++chain) {
    if (chain) out << ",";
    int first = id;
    int made = 0;
    for (; made < depth && id <= count; ++made, ++id) {
      out << (made ? R"(, "children": [)" : "") << R"({"id": )" << id << R"(, "name": "N)" << id
          << R"(", "position": [1, 0, 0], "components": [{"type": "Crumb", "health": )" << id
          << R"(, "speed": 2.5, "other": )" << first << "}]";
    }
    for (int i = 1; i < made; ++i) out << "}]";
    out << "}";
  }
  out << "]}";
  return path;
}

// Loads the file as an extra scene and unloads it again outside the timing: what is timed
// is reading and building, not the core's unloading of the last copy.
template <class Before>
void TimeLoads(benchmark::State& state, const std::string& path, Before before) {
  Application& app = Application::Current();
  for (auto _ : state) {
    state.PauseTiming();
    before();
    state.ResumeTiming();
    Scene* scene = SceneManager::LoadNowFromFile(path, LoadSceneMode::Additive);
    state.PauseTiming();
    app.UnloadScene(scene);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Parsing, compiling and building a file of range(0) objects in chains range(1) deep.
void BM_FirstLoad(benchmark::State& state) {
  Application app(Quiet());
  std::string path = WriteScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TimeLoads(state, path, [] { Resources::ClearCache(); });
}
BENCHMARK(BM_FirstLoad)
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({10000, 250})
    ->Args({100000, 250})
    ->Unit(benchmark::kMillisecond);

// The same file loaded again: built from the template the first load kept.
void BM_LoadFromTemplate(benchmark::State& state) {
  Application app(Quiet());
  std::string path = WriteScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SceneManager::LoadNowFromFile(path);
  TimeLoads(state, path, [] {});
}
BENCHMARK(BM_LoadFromTemplate)
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({10000, 250})
    ->Args({100000, 250})
    ->Unit(benchmark::kMillisecond);

// Spawning the three-object prefab and its copy in a scene kept small (every 50 spawns are
// cleared), so that the figure is the prefab path rather than the scene's root list.
template <class Spawn>
void SpawnInSmallScene(benchmark::State& state, Spawn spawn) {
  Application app(Quiet());
  app.SetActiveScene(app.CreateScene("bench", -1));
  app.ActivateScene(app.activeScene());
  GameObject* original = Prefabs::Instantiate("Shot");
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spawn(*original));
    if (++made == 50) {
      state.PauseTiming();
      for (GameObject* r : std::vector<GameObject*>(app.activeScene()->rootObjects()))
        if (r != original) GameObject::Destroy(r);
      app.Frame();
      made = 0;
      state.ResumeTiming();
    }
  }
}

void BM_PrefabInstantiateSmallScene(benchmark::State& state) {
  SpawnInSmallScene(state, [](GameObject&) {
    return Prefabs::Instantiate("Shot", Vector3{1, 0, 0}, math::Identity());
  });
}
BENCHMARK(BM_PrefabInstantiateSmallScene);

void BM_PrefabCloneSmallScene(benchmark::State& state) {
  SpawnInSmallScene(state, [](GameObject& o) {
    return Prefabs::Clone(o, Vector3{1, 0, 0}, math::Identity());
  });
}
BENCHMARK(BM_PrefabCloneSmallScene);

// Taking an instance of the three-object prefab from a pool and giving it back.
void BM_PoolTakeGive(benchmark::State& state) {
  Application app(Quiet());
  app.SetActiveScene(app.CreateScene("bench", -1));
  app.ActivateScene(app.activeScene());
  ObjectPool pool("Shot");
  pool.Prewarm(1);
  for (auto _ : state) {
    GameObject* shot = pool.Take(Vector3{1, 0, 0}, math::Identity());
    pool.Give(shot);
  }
}
BENCHMARK(BM_PoolTakeGive);

}  // namespace
