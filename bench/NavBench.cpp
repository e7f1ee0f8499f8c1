// Navigation: cutting a level's mesh when its scene loads, a path query from one side of
// the level to the other, and a crowd of agents walking it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavModule.h"
#include "engine/scene/SceneManager.h"

using namespace eng;

namespace {

namespace fs = std::filesystem;

ApplicationOptions Quiet() {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (fs::temp_directory_path() / "sh-bench-nav").string();
  o.logToFile = false;
  return o;
}

// A level-sized ground, 120 m square, with 36 buildings and cover boxes on a grid, some
// crossing each other, as a gameplay scene's static geometry.
void BuildLevel() {
  GameObject* ground = GameObject::Create("Ground");
  auto* g = ground->AddComponent<NavMeshSource>();
  g->shape = NavMeshSource::Shape::Quad;
  g->size = {120, 0, 120};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      GameObject* o = GameObject::Create("Box");
      o->transform().SetPosition({-50.0f + 20 * i + (j % 2) * 4, 1.5f, -50.0f + 20 * j});
      o->transform().SetEulerAngles({0, 15.0f * static_cast<float>(i + j), 0});
      auto* s = o->AddComponent<NavMeshSource>();
      s->size = {4.0f + static_cast<float>(j), 3, 4.0f + static_cast<float>(i)};
    }
  }
}

void BM_NavMeshBuildLevel(benchmark::State& state) {
  Application app(Quiet());
  BuildLevel();
  NavModule* nav = Application::Find<NavModule>();
  for (auto _ : state) {
    NavModule::ForgetCutMeshes();
    nav->Rebuild();
    benchmark::DoNotOptimize(nav->mesh());
  }
  state.counters["polygons"] = nav->mesh() ? nav->mesh()->polygonCount() : 0;
}
BENCHMARK(BM_NavMeshBuildLevel)->Unit(benchmark::kMillisecond);

void BM_NavPathAcrossLevel(benchmark::State& state) {
  Application app(Quiet());
  BuildLevel();
  const NavMesh* mesh = Application::Find<NavModule>()->mesh();
  if (!mesh) {
    state.SkipWithError("no mesh");
    return;
  }
  // Corner to corner, weaving between the boxes.
  const Vector3 from{-58, 0, -58}, to{58, 0, 58};
  size_t corners = 0;
  for (auto _ : state) {
    NavPath p = mesh->FindPath(from, to);
    corners = p.corners.size();
    benchmark::DoNotOptimize(p);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathAcrossLevel)->Unit(benchmark::kMicrosecond);

// One fixed step of 25 agents chasing across the level, as a fight's enemies do. The
// argument is the number of fixed steps to each update of the crowd.
void BM_NavCrowdStep25(benchmark::State& state) {
  Application app(Quiet());
  BuildLevel();
  NavModule* nav = Application::Find<NavModule>();
  nav->crowdInterval = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 25; ++i) {
    GameObject* o = GameObject::Create("Enemy");
    o->transform().SetPosition({-58.0f + 2 * static_cast<float>(i % 5), 0, -58.0f + 2 * static_cast<float>(i / 5)});
    agents.push_back(o->AddComponent<NavMeshAgent>());
  }
  // The mesh is cut before the clock starts: this measures the steps, not the first cut.
  if (!nav->mesh()) {
    state.SkipWithError("no mesh");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // Fresh destinations now and then keep the agents walking and the path queue busy.
    if (step++ % 200 == 0)
      for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination({(step / 200 % 2 ? -50.0f : 50.0f) + static_cast<float>(i % 5), 0, 50.0f});
    nav->OnFixedStep();
  }
}
// A fixed count, so every run walks the same ten legs and runs compare step for step.
BENCHMARK(BM_NavCrowdStep25)->Arg(1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A gameplay scene as shipped: its mesh is cut from the scenery's colliders when it loads.
// The scene is loaded once; each round forgets the meshes already cut and cuts it afresh,
// as the first load of a map in a run does. The second argument is the number of threads
// cutting tiles (0: one a core; 2: a phone's spare cores).
void BM_NavMeshFirstCutGameplayScene(benchmark::State& state, const char* scene) {
  Application app(Quiet());
  if (!SceneManager::LoadNow(scene)) {
    state.SkipWithError("scene did not load");
    return;
  }
  NavModule* nav = Application::Find<NavModule>();
  nav->settings().buildThreads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    NavModule::ForgetCutMeshes();
    nav->Rebuild();
    benchmark::DoNotOptimize(nav->mesh());
  }
  state.counters["polygons"] = nav->mesh() ? nav->mesh()->polygonCount() : 0;
}
BENCHMARK_CAPTURE(BM_NavMeshFirstCutGameplayScene, square, "square rounder env")
    ->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_NavMeshFirstCutGameplayScene, lightning, "3 envirment new lightning")
    ->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_NavMeshFirstCutGameplayScene, old, "GameScene Old")
    ->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene loaded again (a restart, the next level): the mesh comes from those already cut.
void BM_NavMeshAgainGameplayScene(benchmark::State& state) {
  Application app(Quiet());
  if (!SceneManager::LoadNow("square rounder env")) {
    state.SkipWithError("scene did not load");
    return;
  }
  NavModule* nav = Application::Find<NavModule>();
  for (auto _ : state) {
    nav->Rebuild();
    benchmark::DoNotOptimize(nav->mesh());
  }
}
BENCHMARK(BM_NavMeshAgainGameplayScene)->Unit(benchmark::kMillisecond);

// A path from one side of a gameplay scene to the other, round its buildings.
void BM_NavPathAcrossGameplayScene(benchmark::State& state) {
  Application app(Quiet());
  if (!SceneManager::LoadNow("square rounder env")) {
    state.SkipWithError("scene did not load");
    return;
  }
  const NavMesh* mesh = Application::Find<NavModule>()->mesh();
  if (!mesh) {
    state.SkipWithError("no mesh");
    return;
  }
  const Vector3 from{4, 0, -120}, to{4, 0, 120};
  size_t corners = 0;
  for (auto _ : state) {
    NavPath p = mesh->FindPath(from, to);
    corners = p.corners.size();
    benchmark::DoNotOptimize(p);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_NavPathAcrossGameplayScene)->Unit(benchmark::kMicrosecond);

}  // namespace
