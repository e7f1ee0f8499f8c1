// The engine paths that the physics, player and window kits lean on every frame: world
// poses, destroying and creating objects, prefab copies, switched-off components, calls and
// waits that come due every frame, and reloading a scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneManager.h"

using namespace eng;

namespace {

class Ticker : public Component {
  ENG_COMPONENT(Ticker)
 public:
  int ticks = 0;
  int health = 100;
  float speed = 1;
  Ref<GameObject> other;
  void Update() override { ++ticks; }
  void Tick() { ++ticks; }
  void Visit(FieldVisitor& v) override {
    v.Field("health", health);
    v.Field("speed", speed);
    v.Field("other", other);
  }
  Routine SpinZero() {
    for (;;) {
      co_await WaitSeconds(0);
      ++ticks;
    }
  }
};

}  // namespace

ENG_DEFINE_COMPONENT(Ticker, Component) { c.Method("Tick", &Ticker::Tick); }

namespace {

namespace fs = std::filesystem;

ApplicationOptions Quiet() {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (fs::temp_directory_path() / "sh-bench-ground").string();
  o.logToFile = false;
  return o;
}

// A content folder with one three-object prefab, written once.
std::string BenchContent() {
  fs::path dir = fs::temp_directory_path() / "sh-bench-content";
  fs::create_directories(dir / "prefabs");
  fs::create_directories(dir / "scenes");
  nlohmann::json prefab = {
      {"objects",
       {{{"id", 1},
         {"name", "Crate"},
         {"components", {{{"type", "Ticker"}, {"health", 5}, {"other", 3}}}},
         {"children",
          {{{"id", 2}, {"name", "Lid"}, {"position", {0, 1, 0}}, {"components", {{{"type", "Ticker"}}}}},
           {{"id", 3}, {"name", "Label"}, {"position", {0, 2, 0}}}}}}}}};
  std::ofstream(dir / "prefabs" / "Crate.json") << prefab.dump();
  return dir.string();
}

// Reading the world position of the deepest object of a chain `depth` long.
void BM_WorldPosition(benchmark::State& state) {
  Application app(Quiet());
  GameObject* leaf = GameObject::Create("0");
  leaf->transform().SetLocalPosition({1, 2, 3});
  for (int i = 1; i < state.range(0); ++i) {
    GameObject* child = GameObject::Create(std::to_string(i));
    child->transform().SetParent(&leaf->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    child->transform().SetLocalEulerAngles({0, 10, 0});
    leaf = child;
  }
  for (auto _ : state) benchmark::DoNotOptimize(leaf->transform().position());
}
BENCHMARK(BM_WorldPosition)->Arg(1)->Arg(4)->Arg(8)->Arg(16);

// Creating and destroying one object in a scene that holds `range` others.
void BM_DestroyOneIn(benchmark::State& state) {
  Application app(Quiet());
  for (int i = 0; i < state.range(0); ++i) GameObject::Create("filler");
  for (auto _ : state) {
    GameObject::Destroy(GameObject::Create("doomed"));
    app.Frame();
  }
}
BENCHMARK(BM_DestroyOneIn)->Arg(1000)->Arg(20000);

void BM_PrefabInstantiate(benchmark::State& state) {
  ApplicationOptions o = Quiet();
  o.contentDir = BenchContent();
  Application app(o);
  app.SetActiveScene(app.CreateScene("bench", -1));
  app.ActivateScene(app.activeScene());
  GameObject::Destroy(Prefabs::Instantiate("Crate"));  // the file is read once
  app.Frame();
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Prefabs::Instantiate("Crate", Vector3{1, 0, 0}, Quaternion{1, 0, 0, 0}));
    if (++made == 1000) {
      state.PauseTiming();
      for (GameObject* r : std::vector<GameObject*>(app.activeScene()->rootObjects())) GameObject::Destroy(r);
      app.Frame();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PrefabInstantiate);

void BM_PrefabClone(benchmark::State& state) {
  ApplicationOptions o = Quiet();
  o.contentDir = BenchContent();
  Application app(o);
  app.SetActiveScene(app.CreateScene("bench", -1));
  app.ActivateScene(app.activeScene());
  GameObject* original = Prefabs::Instantiate("Crate");
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Prefabs::Clone(*original, Vector3{1, 0, 0}, Quaternion{1, 0, 0, 0}));
    if (++made == 1000) {
      state.PauseTiming();
      for (GameObject* r : std::vector<GameObject*>(app.activeScene()->rootObjects()))
        if (r != original) GameObject::Destroy(r);
      app.Frame();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PrefabClone);

// A frame with 200 components on switched-off objects that never started, beside 50 that run.
void BM_FrameWith200SwitchedOff(benchmark::State& state) {
  Application app(Quiet());
  for (int i = 0; i < 200; ++i) {
    GameObject* o = GameObject::Create("off");
    o->SetActive(false);
    o->AddComponent<Ticker>();
  }
  for (int i = 0; i < 50; ++i) GameObject::Create("on")->AddComponent<Ticker>();
  app.RunFrames(2);
  for (auto _ : state) app.Frame();
}
BENCHMARK(BM_FrameWith200SwitchedOff);

// A frame in which `range` repeating calls all come due.
void BM_FrameRepeatingCalls(benchmark::State& state) {
  Application app(Quiet());
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  for (int i = 0; i < state.range(0); ++i) t->InvokeRepeating("Tick", 0, 1e-4f);
  app.RunFrames(2);
  for (auto _ : state) app.Frame();
}
BENCHMARK(BM_FrameRepeatingCalls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A frame in which `range` routines waiting zero seconds resume.
void BM_FrameZeroWaits(benchmark::State& state) {
  Application app(Quiet());
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  for (int i = 0; i < state.range(0); ++i) t->StartRoutine(t->SpinZero());
  app.RunFrames(2);
  for (auto _ : state) app.Frame();
}
BENCHMARK(BM_FrameZeroWaits)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Creating `range` root objects in one scene.
void BM_CreateRoots(benchmark::State& state) {
  Application app(Quiet());
  for (auto _ : state) {
    Scene* scene = app.CreateScene("bench", -1);
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("root", scene);
    state.PauseTiming();
    app.UnloadScene(scene);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateRoots)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Loading the arcade map scene again, as a restart or next level does.
void BM_ReloadGameplayScene(benchmark::State& state) {
  Application app(Quiet());
  SceneManager::LoadNow("square rounder env");
  for (auto _ : state) SceneManager::LoadNow("square rounder env");
}
BENCHMARK(BM_ReloadGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace
