// The real arcade level in play: its scene, HUD and player rig, with 25 soldiers fighting a
// player who never falls (and never shoots back: the autopilot is off), one logic frame of
// the application at 60 fps each iteration; and a whole arcade level won by the autopilot,
// as simulated seconds per second of wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/game/Autopilot.h"
#include "apps/game/HeadlessRun.h"
#include "apps/game/LevelScript.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavModule.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/TimeController.h"
#include "kit/enemies/EnemyDamage.h"

namespace {

RunOptions ArcadeLevelZero(const char* folder) {
  RunOptions run;
  run.mode = PlayMode::Arcade;
  run.level = 0;
  run.dataDir = (std::filesystem::temp_directory_path() / folder).string();
  return run;
}

std::unique_ptr<eng::Application> Start(const RunOptions& run) {
  eng::Log::SetConsole(false);
  eng::ApplicationOptions options = ApplicationOptionsFor(run);
  options.logToFile = false;
  auto app = std::make_unique<eng::Application>(options);
  StartFirstScene(run);
  return app;
}

void BM_ArenaFrame(benchmark::State& state) {
  const size_t enemies = static_cast<size_t>(state.range(0));
  RunOptions run = ArcadeLevelZero("sh-bench-arena");
  std::unique_ptr<eng::Application> app = Start(run);
  app->RunFrames(30);  // the level's first wave is out
  if (!FPSPlayer::instance) {
    state.SkipWithError("no player in the arcade scene");
    return;
  }
  FPSPlayer::instance->invulnerable = true;
  // The second argument: fixed steps to each update of the crowd (1, the game's default).
  if (auto* nav = eng::Application::Find<eng::NavModule>()) nav->crowdInterval = static_cast<int>(state.range(1));
  size_t living = EnemyDamage::Living().size();
  if (living < enemies) {
    LevelScript script;
    std::string error;
    std::string line = "0 spawn Soldier " + std::to_string(enemies - living) + "\n";
    if (!LevelScript::Parse(line, "bench", script, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    script.RunDue(app->clock().unscaledTime());
  }
  // The level's clock is kept full: a time-up would freeze the game (time scale 0) and
  // every later frame would time an idle world.
  auto keepTheClock = [] {
    if (TimeController* clock = TimeController::Instance.get()) clock->timeToCompleteLevel = clock->TotalTime;
  };
  // Into the fight: most are in range and shooting by now, the rest still walking.
  for (int i = 0; i < 600; ++i) {
    keepTheClock();
    app->Frame();
  }
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    keepTheClock();
    auto t0 = std::chrono::steady_clock::now();
    app->Frame();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  if (eng::Time::timeScale() != 1.0f) state.SkipWithError("the fight stopped: the game is paused or over");
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["enemies"] = static_cast<double>(EnemyDamage::Living().size());
}
// Three thousand frames: fifty seconds of fighting, walking and dying.
BENCHMARK(BM_ArenaFrame)->Args({25, 1})->Args({25, 2})->Iterations(3000)->Unit(benchmark::kMicrosecond);

// From the start to the success panel, the autopilot playing; the level is given ten
// simulated minutes at most.
void BM_ArcadeLevelWithTheAutopilot(benchmark::State& state) {
  double simulated = 0, wall = 0, starting = 0;
  bool won = true;
  for (auto _ : state) {
    RunOptions run = ArcadeLevelZero("sh-bench-arcade-run");
    auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<eng::Application> app = Start(run);
    starting += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Autopilot pilot;
    const int64_t limit = 600 * 60;
    int64_t frame = 0;
    for (; frame < limit && !app->quitRequested(); ++frame) {
      app->Frame();
      pilot.Tick(app->clock().unscaledTime());
      if ((frame & 15) == 0 && eng::GameObject::Find("SuccessPanel")) break;
    }
    simulated += app->clock().unscaledTime();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    won = won && frame < limit;
    app.reset();
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
  // The scene's load and the first cut of its navigation mesh, apart from the play.
  state.counters["start_ms"] = 1000 * starting / static_cast<double>(state.iterations());
  state.counters["play_times_real_time"] = wall > starting ? simulated / (wall - starting) : 0;
  if (!won) state.SkipWithError("the autopilot did not win within ten simulated minutes");
}
BENCHMARK(BM_ArcadeLevelWithTheAutopilot)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
