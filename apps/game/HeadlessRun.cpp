#include "apps/game/HeadlessRun.h"

#include <memory>

#include "apps/game/Autopilot.h"
#include "apps/game/LevelScript.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdControllerLoader.h"
#include "game/frontend/DesktopSettings.h"
#include "game/frontend/GameSettingsManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/PlayModes.h"

using eng::Log;
using eng::LogLevel;
using eng::SceneManager;

eng::ApplicationOptions ApplicationOptionsFor(const RunOptions& opt) {
  eng::ApplicationOptions app;
  app.dataDir = opt.dataDir;
  app.frameDelta = opt.fixedDt;
  app.seed = opt.seed;
  app.headless = true;
  app.settings = opt.settings;
  if (opt.noAnalytics) app.settings["analytics.dependencies"] = "missing";
  return app;
}

namespace {

// The scene the command line names, or "" after a line saying why there is none.
std::string FirstSceneName(const RunOptions& opt) {
  if (opt.mode) {
    int level = opt.level.value_or(0);
    const char* mode = PlayModes::Name(*opt.mode);
    std::string scene = PlayModes::Enter(*opt.mode, level);
    if (scene.empty()) Log::Line(LogLevel::Error, "--mode ", mode, " --level ", level, ": no gameplay scene plays it");
    // Survival plays its one level whatever --level says: name the level entered.
    else Log::Line(LogLevel::Info, mode, " level ", LevelManegs::Levelindex, " in scene '", scene, "'");
    return scene;
  }
  if (!opt.scene.empty()) return opt.scene;
  int index = opt.buildIndex.value_or(0);
  std::string scene = SceneManager::NameOfBuildIndex(index);
  if (scene.empty())
    Log::Line(LogLevel::Error, "--build-index ", index, ": the build list holds ",
              SceneManager::sceneCountInBuildSettings(), " scene(s), numbered from 0");
  return scene;
}

}  // namespace

bool StartFirstScene(const RunOptions& opt) {
  std::string scene = FirstSceneName(opt);
  if (scene.empty()) return false;
  // Loaded now rather than asked for: a refusal is known here, before a frame runs on an
  // empty world.
  // A name ending in .json is a scene file the person running the game points at (tests
  // and tools do); opening it is what was asked. Everything else is a scene of content/.
  bool isFile = scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0;
  if (!(isFile ? SceneManager::LoadNowFromFile(scene) : SceneManager::LoadNow(scene))) {
    Log::Line(LogLevel::Error, "the first scene '", scene, "' could not be loaded; stopping");
    return false;
  }
  return true;
}

bool DataFolderIsOurs(const eng::Application& application) {
  if (!eng::Prefs::folderInUse()) return true;
  Log::Line(LogLevel::Error, "the data folder ", application.dataDir(),
            " is in use by another copy of the game; stopping (use --data-dir for another folder)");
  return false;
}

void ApplyPlayerSettings() {
  GameSettingsManager::ApplySaved();
  DesktopSettings::ApplySaved();
}

int RunHeadless(const RunOptions& opt) {
  LevelScript script;
  if (!opt.script.empty()) {
    std::string error;
    if (!LevelScript::Load(opt.script, script, error)) {
      Log::Error(error);
      return 2;
    }
  }
  if (opt.quiet) Log::SetMinimumConsoleLevel(LogLevel::Warning);
  eng::Application application(ApplicationOptionsFor(opt));
  Log::Line(LogLevel::Info, "headless run, data folder ", application.dataDir());
  if (!DataFolderIsOurs(application)) return 2;
  ApplyPlayerSettings();
  if (!StartFirstScene(opt)) return 2;
  // A level entered as the front end would enter it finds what the start screens made on the
  // way: the ad controllers (a revival's video, the interstitials).
  if (opt.mode) AdControllerLoader::CreateOnce();

  std::unique_ptr<Autopilot> autopilot;
  if (opt.autoplay) autopilot = std::make_unique<Autopilot>(opt.autoplayStyle, opt.seed);
  if (autopilot && opt.MenuRoute()) autopilot->SetRoute(*opt.MenuRoute());

  const int64_t frames = opt.FramesToRun();
  int64_t ran = 0;
  for (; ran < frames && !application.quitRequested(); ++ran) {
    application.Frame();
    double now = application.clock().unscaledTime();
    script.RunDue(now);
    if (autopilot) autopilot->Tick(now);
  }
  Log::Line(LogLevel::Info, "ran ", ran, " frames, ", application.clock().unscaledTime(), " s of simulated time",
            application.quitRequested() ? " (the game quit)" : "");
  return 0;
}
