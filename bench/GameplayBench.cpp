#include <benchmark/benchmark.h>

#include <filesystem>

#include "apps/game/HeadlessRun.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/mission/GameManager.h"

namespace {

// One frame of a gameplay scene in play: the level clock, objectives or spawning, HUD.
void BM_GameplayFrame(benchmark::State& state, PlayMode mode) {
  eng::Log::SetConsole(false);
  RunOptions run;
  run.mode = mode;
  run.level = 5;
  run.dataDir = (std::filesystem::temp_directory_path() / "sh-bench-gameplay").string();
  eng::ApplicationOptions options = ApplicationOptionsFor(run);
  options.logToFile = false;
  eng::Application app(options);
  StartFirstScene(run);
  app.RunFrames(120);  // past the first frame's set-up
  for (auto _ : state) app.Frame();
  if (!GameManager::instance) state.SkipWithError("no gameplay scene");
}
BENCHMARK_CAPTURE(BM_GameplayFrame, arcade, PlayMode::Arcade);
BENCHMARK_CAPTURE(BM_GameplayFrame, campaign, PlayMode::Campaign);

}  // namespace
