#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

using namespace eng;

namespace {

class EmptyUpdate : public Component {
  ENG_COMPONENT(EmptyUpdate)
 public:
  void Update() override {}
};

class Target : public Component {
  ENG_COMPONENT(Target)
 public:
  int fired = 0;
  int health = 100;
  float speed = 1;
  std::string label;
  Ref<GameObject> other;
  void Fire() { ++fired; }
  void Visit(FieldVisitor& v) override {
    v.Field("health", health);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("other", other);
  }
  Routine Sleep() {
    co_await WaitSeconds(1e9);
  }
  Routine Spin() {
    for (;;) co_await WaitSeconds(0);
  }
};

}  // namespace

ENG_DEFINE_COMPONENT(EmptyUpdate, Component) {}
ENG_DEFINE_COMPONENT(Target, Component) { c.Method("Fire", &Target::Fire); }

namespace {

ApplicationOptions Quiet() {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (std::filesystem::temp_directory_path() / "sh-bench").string();
  o.logToFile = false;
  return o;
}

// One frame with 1,000 active components whose Update is empty: the per-call overhead.
void BM_EmptyUpdate1000(benchmark::State& state) {
  Application app(Quiet());
  for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<EmptyUpdate>();
  app.Frame();
  for (auto _ : state) app.Frame();
  state.counters["per_update"] =
      benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptyUpdate1000);

// Schedule a delayed call and fire it, with 10,000 others pending.
void BM_DelayedCallAt10000Pending(benchmark::State& state) {
  Application app(Quiet());
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  const MethodInfo& fire = *t->classInfo().FindMethod("Fire");
  for (int i = 0; i < 10000; ++i) app.scheduler().Schedule(*t, fire, 1e6 + i, 0);
  for (auto _ : state) {
    app.scheduler().Schedule(*t, fire, 0, 0);
    app.scheduler().RunDue(0);
  }
  benchmark::DoNotOptimize(t->fired);
}
BENCHMARK(BM_DelayedCallAt10000Pending);

// One routine wait that comes due and resumes, with 10,000 other routines waiting.
void BM_RoutineWaitAt10000Pending(benchmark::State& state) {
  Application app(Quiet());
  auto* t = GameObject::Create("t")->AddComponent<Target>();
  for (int i = 0; i < 10000; ++i) t->StartRoutine(t->Sleep());
  t->StartRoutine(t->Spin());
  for (auto _ : state) app.routines().Tick();
}
BENCHMARK(BM_RoutineWaitAt10000Pending);

// A scene file of 1,000 objects with a component each.
std::string Scene1000() {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 1; i <= 1000; ++i) {
    objects.push_back({{"id", i},
                       {"name", "Object" + std::to_string(i)},
                       {"position", {i, 0, 0}},
                       {"components",
                        {{{"type", "Target"}, {"health", i}, {"speed", 2.5}, {"label", "x"}, {"other", 1 + i % 1000}}}}});
  }
  std::string path = (std::filesystem::temp_directory_path() / "sh-bench-1000.json").string();
  std::ofstream(path) << nlohmann::json{{"objects", objects}}.dump();
  return path;
}

// Loading (and replacing) that scene again: it builds from the template the first load kept.
void BM_LoadScene1000(benchmark::State& state) {
  Application app(Quiet());
  std::string path = Scene1000();
  for (auto _ : state) SceneManager::LoadNowFromFile(path);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

// The first load of that scene: reading, parsing and compiling the file, then building.
void BM_LoadScene1000FirstTime(benchmark::State& state) {
  Application app(Quiet());
  std::string path = Scene1000();
  for (auto _ : state) {
    Resources::ClearCache();
    SceneManager::LoadNowFromFile(path);
  }
}
BENCHMARK(BM_LoadScene1000FirstTime)->Unit(benchmark::kMillisecond);

}  // namespace
