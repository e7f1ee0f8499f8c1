#include "apps/game/HeadlessRun.h"

#include <cmath>

#include "apps/game/LevelScript.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/shared/PlayModes.h"

eng::ApplicationOptions ApplicationOptionsFor(const RunOptions& opt) {
  eng::ApplicationOptions app;
  app.dataDir = opt.dataDir;
  app.frameDelta = opt.fixedDt;
  app.seed = opt.seed;
  app.headless = true;
  if (opt.noAnalytics) app.settings["analytics.dependencies"] = "missing";
  return app;
}

bool StartFirstScene(const RunOptions& opt) {
  if (!opt.mode.empty()) {
    PlayMode mode;
    PlayModes::Parse(opt.mode, mode);
    int level = opt.level.value_or(0);
    std::string scene = PlayModes::Enter(mode, level);
    if (scene.empty()) {
      eng::Log::Line(eng::LogLevel::Error, "no gameplay scene plays ", opt.mode, " level ", level);
      return false;
    }
    eng::Log::Line(eng::LogLevel::Info, opt.mode, " level ", level, " in scene '", scene, "'");
    eng::SceneManager::LoadScene(scene);
  } else if (opt.buildIndex) {
    eng::SceneManager::LoadScene(*opt.buildIndex);
  } else if (!opt.scene.empty()) {
    eng::SceneManager::LoadScene(opt.scene);
  } else {
    eng::SceneManager::LoadScene(0);
  }
  return true;
}

int RunHeadless(const RunOptions& opt) {
  LevelScript script;
  if (!opt.script.empty()) {
    std::string error;
    if (!LevelScript::Load(opt.script, script, error)) {
      eng::Log::Error(error);
      return 2;
    }
  }
  if (opt.quiet) eng::Log::SetMinimumConsoleLevel(eng::LogLevel::Warning);
  eng::Application application(ApplicationOptionsFor(opt));
  eng::Log::Line(eng::LogLevel::Info, "headless run, data folder ", application.dataDir());
  if (!StartFirstScene(opt)) return 1;

  int64_t frames = opt.frames ? *opt.frames : std::llround((opt.seconds ? *opt.seconds : 30.0) / opt.fixedDt);
  int64_t ran = 0;
  for (; ran < frames && !application.quitRequested(); ++ran) {
    application.Frame();
    script.RunDue(application.clock().unscaledTime());
    if (ran == 0 && !application.activeScene()) {
      eng::Log::Error("no scene could be started; stopping");
      return 1;
    }
  }
  eng::Log::Line(eng::LogLevel::Info, "ran ", ran, " frames, ", application.clock().unscaledTime(),
                 " s of simulated time", application.quitRequested() ? " (the game quit)" : "");
  return 0;
}
