#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// One run of the engine with `count` objects, each with an endless tween of the given
// kind, as a busy menu or a level full of bobbing pickups has.
enum Kind { kMove, kValue, kAlpha };

void TweenFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  eng::Log::SetConsole(false);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "sh-bench-tween";
  {
    eng::ApplicationOptions options;
    options.dataDir = dir.string();
    options.logToFile = false;
    eng::Application app(options);
    float sink = 0;
    for (int i = 0; i < count; ++i) {
      eng::GameObject* o = eng::GameObject::Create("Pickup" + std::to_string(i));
      eng::TweenHandle h;
      switch (kind) {
        case kMove: h = eng::Tween::Move(*o, {0, 1, 0}, 1.5f); break;
        case kValue: h = eng::Tween::Value(*o, 0.0f, 1.0f, 1.5f, [&sink](float v) { sink += v; }); break;
        case kAlpha:
          o->AddComponent<eng::CanvasGroup>();
          h = eng::Tween::Alpha(*o, 0, 1.5f);
          break;
      }
      h.SetLoop(eng::LoopType::PingPong).SetEase(eng::Ease::InOutSine);
    }
    app.Frame();  // past the frame they were made in
    for (auto _ : state) app.Frame();
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = count;
    if (count > 0)
      state.counters["per_tween"] = benchmark::Counter(double(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  std::filesystem::remove_all(dir);
  eng::Log::SetConsole(true);
}

}  // namespace

// The first row is an empty frame, the floor the others are measured over.
BENCHMARK(TweenFrame)
    ->ArgNames({"count", "kind"})
    ->Args({0, kMove})
    ->Args({1000, kMove})
    ->Args({1000, kValue})
    ->Args({1000, kAlpha});
