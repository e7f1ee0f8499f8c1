#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"

namespace eng {

static std::vector<ModuleFactory>& Factories() {
  static std::vector<ModuleFactory> factories;
  return factories;
}

bool ModuleRegistry::Add(ModuleFactory factory) {
  auto& all = Factories();
  all.push_back(std::move(factory));
  std::stable_sort(all.begin(), all.end(),
                   [](const ModuleFactory& a, const ModuleFactory& b) { return a.order < b.order; });
  return true;
}

const std::vector<ModuleFactory>& ModuleRegistry::All() { return Factories(); }

static std::string ResolveDataDir(const std::string& requested) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (!requested.empty()) {
    dir = requested;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = fs::path(xdg) / "strikehound";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "strikehound";
  } else {
    dir = fs::current_path() / "strikehound-data";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Line(LogLevel::Error, "cannot create data folder ", dir.string(), ": ", ec.message());
  return dir.string();
}

Application& Application::Current() {
  if (!current_) {
    Log::Error("no application is running");
    std::abort();
  }
  return *current_;
}

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
  if (current_) {
    Log::Error("a second application was started while one runs");
    std::abort();
  }
  current_ = this;
  dataDir_ = ResolveDataDir(options_.dataDir);
  if (options_.logToFile) Log::OpenFile((std::filesystem::path(dataDir_) / "strikehound.log").string());
  wallClock_ = options_.wallClock ? options_.wallClock : std::make_shared<SystemWallClock>();
  random_.Seed(options_.seed);
  Statics::ResetAll();
  for (const ModuleFactory& f : ModuleRegistry::All()) modules_.push_back(f.create(*this));
}

Application::~Application() {
  // Scenes go first, while the modules their components may call are still there.
  world_.UnloadAll();
  routines_.StopAll();
  scheduler_.Clear();
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) it->reset();
  modules_.clear();
  if (options_.logToFile) Log::CloseFile();
  current_ = nullptr;
}

//  The frame, in order:
//   1. scene-load requests (a load asked for last frame takes effect now)
//   2. input edges (pressed / released this frame)
//   3. Start of components that have not started and are active and enabled
//   4. fixed steps (FixedUpdate, physics and triggers) as often as scaled time allows
//   5. Update
//   6. delayed calls that are due
//   7. routines whose wait is over
//   8. tweens
//   9. LateUpdate
//  10. render (window build)
//  11. end of frame: destroys that are due, then the store commits its dirty keys
void Application::Frame(double realDelta) {
  if (realDelta < 0) realDelta = options_.frameDelta;
  clock_.BeginFrame(realDelta);

  phase_ = FramePhase::SceneRequests;
  for (auto& m : modules_) m->OnSceneRequests();

  phase_ = FramePhase::Input;
  for (auto& m : modules_) m->OnInput();

  phase_ = FramePhase::Start;
  world_.RunStarts();

  phase_ = FramePhase::FixedStep;
  for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
    clock_.SetInFixedStep(true);
    world_.RunFixedUpdates();
    for (auto& m : modules_) m->OnFixedStep();
    clock_.SetInFixedStep(false);
  }

  phase_ = FramePhase::Update;
  world_.RunUpdates();

  phase_ = FramePhase::DelayedCalls;
  scheduler_.RunDue(clock_.time());

  phase_ = FramePhase::Routines;
  routines_.Tick();

  phase_ = FramePhase::Tweens;
  for (auto& m : modules_) m->OnTweens();

  phase_ = FramePhase::LateUpdate;
  world_.RunLateUpdates();

  phase_ = FramePhase::Render;
  for (auto& m : modules_) m->OnRender();

  phase_ = FramePhase::EndOfFrame;
  world_.SweepDestroyed();
  for (auto& m : modules_) m->OnEndOfFrame();
  phase_ = FramePhase::Idle;
}

void Application::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Application::Advance(double seconds) {
  RunFrames(std::llround(seconds / options_.frameDelta));
}

}  // namespace eng
