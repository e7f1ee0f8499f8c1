// The game's entry point: the window front end, or the headless runner on the simulated
// clock that tests, benchmarks and the autopilot drive.
#include <cstdio>
#include <cstdlib>

#include "apps/game/RunOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

int RunHeadless(const RunOptions& opt) {
  eng::ApplicationOptions app;
  app.dataDir = opt.dataDir;
  app.frameDelta = opt.fixedDt;
  app.seed = opt.seed;
  app.headless = true;
  if (opt.quiet) eng::Log::SetMinimumConsoleLevel(eng::LogLevel::Warning);
  eng::Application application(app);
  eng::Log::Line(eng::LogLevel::Info, "headless run, data folder ", application.dataDir());

  if (opt.buildIndex) eng::SceneManager::LoadScene(*opt.buildIndex);
  else if (!opt.scene.empty()) eng::SceneManager::LoadScene(opt.scene);
  else eng::SceneManager::LoadScene(0);

  int64_t frames = opt.frames ? *opt.frames : std::llround((opt.seconds ? *opt.seconds : 30.0) / opt.fixedDt);
  int64_t ran = 0;
  for (; ran < frames && !application.quitRequested(); ++ran) {
    application.Frame();
    if (ran == 0 && !application.activeScene()) {
      eng::Log::Error("no scene could be started; stopping");
      return 1;
    }
  }
  eng::Log::Line(eng::LogLevel::Info, "ran ", ran, " frames, ", application.clock().unscaledTime(),
                 " s of simulated time", application.quitRequested() ? " (the game quit)" : "");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions opt = RunOptions::Parse(argc, argv);
  if (opt.help) {
    std::fputs(RunOptions::Usage(), stdout);
    return 0;
  }
  if (!opt.errors.empty()) {
    for (auto& e : opt.errors) std::fprintf(stderr, "game: %s\n", e.c_str());
    std::fputs(RunOptions::Usage(), stderr);
    return 2;
  }
  if (opt.headless) return RunHeadless(opt);
  if (!HasDisplay()) {
    std::fputs("game: there is no display to open a window on.\n"
               "Run it headless on the simulated clock instead, for example:\n"
               "  scripts/play --headless --scene Demo --seconds 5\n",
               stderr);
    return 2;
  }
  std::fputs("game: this build has no window front end yet; run it with --headless.\n", stderr);
  return 2;
}
