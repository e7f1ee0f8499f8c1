#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

int ModuleRegistry::Add(ModuleFactory factory) {
  Factories().push_back(std::move(factory));
  return static_cast<int>(Factories().size()) - 1;
}

const std::vector<ModuleFactory>& ModuleRegistry::All() { return Factories(); }

// A module table that disagrees with the modules linked in is a build mistake: stop.
[[noreturn]] static void ModuleTableBroken(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  Log::Error(line);
  std::abort();
}

static std::string PhaseNames(uint32_t phases) {
  static const char* names[] = {"scene requests", "input", "fixed step", "tweens", "render", "end of frame"};
  std::string out;
  for (int i = 0; i < 6; ++i)
    if (phases & (1u << i)) out += (out.empty() ? "" : ", ") + std::string(names[i]);
  return out.empty() ? "none" : out;
}

void Application::MakeModules() {
  const auto& factories = ModuleRegistry::All();
  byIndex_.assign(factories.size(), nullptr);
  for (uint32_t phase = kSceneRequestsPhase; phase <= kEndOfFramePhase; phase <<= 1) phases_.push_back({phase, {}});
  std::vector<bool> placed(factories.size(), false);
  for (const ModuleRow& row : ModuleTable()) {
    for (size_t i = 0; i < factories.size(); ++i) {
      if (factories[i].name != row.name) continue;
      if (factories[i].phases != row.phases)
        ModuleTableBroken("module " + factories[i].name + " takes part in " + PhaseNames(factories[i].phases) +
                          " but the module table lists " + PhaseNames(row.phases));
      modules_.push_back(factories[i].create(*this));
      byIndex_[i] = modules_.back().get();
      placed[i] = true;
      for (PhaseList& p : phases_)
        if (row.phases & p.phase) p.modules.push_back(modules_.back().get());
    }
  }
  for (size_t i = 0; i < factories.size(); ++i)
    if (!placed[i]) ModuleTableBroken("module " + factories[i].name + " has no row in the module table (ModuleTable.cpp)");
}

void Application::RunPhase(uint32_t phase) {
  for (PhaseList& p : phases_)
    if (p.phase == phase)
      for (Module* m : p.modules) {
        switch (phase) {
          case kSceneRequestsPhase: m->OnSceneRequests(); break;
          case kInputPhase: m->OnInput(); break;
          case kFixedStepPhase: m->OnFixedStep(); break;
          case kTweensPhase: m->OnTweens(); break;
          case kRenderPhase: m->OnRender(); break;
          case kEndOfFramePhase: m->OnEndOfFrame(); break;
        }
      }
}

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
  Log::SetClock(&clock_);
  dataDir_ = ResolveDataDir(options_.dataDir);
  if (options_.logToFile) Log::OpenFile((std::filesystem::path(dataDir_) / "strikehound.log").string());
  wallClock_ = options_.wallClock ? options_.wallClock : std::make_shared<SystemWallClock>();
  random_.Seed(options_.seed);
  Statics::ResetAll();
  MakeModules();
}

Application::~Application() {
  // Scenes go first, while the modules their components may call are still there.
  world_.UnloadAll();
  routines_.StopAll();
  scheduler_.Clear();
  phases_.clear();
  // Each module is unreachable through Find before it goes, so a later one's destructor
  // sees null, not a dead module.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
    std::replace(byIndex_.begin(), byIndex_.end(), it->get(), static_cast<Module*>(nullptr));
    it->reset();
  }
  modules_.clear();
  byIndex_.clear();
  if (options_.logToFile) Log::CloseFile();
  Log::SetClock(nullptr);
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
  RunPhase(kSceneRequestsPhase);

  phase_ = FramePhase::Input;
  RunPhase(kInputPhase);

  phase_ = FramePhase::Start;
  world_.RunStarts();

  phase_ = FramePhase::FixedStep;
  for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
    clock_.SetInFixedStep(true);
    world_.RunFixedUpdates();
    RunPhase(kFixedStepPhase);
    clock_.SetInFixedStep(false);
  }

  phase_ = FramePhase::Update;
  world_.RunUpdates();

  phase_ = FramePhase::DelayedCalls;
  scheduler_.RunDue(clock_.time());

  phase_ = FramePhase::Routines;
  routines_.Tick();

  phase_ = FramePhase::Tweens;
  RunPhase(kTweensPhase);

  phase_ = FramePhase::LateUpdate;
  world_.RunLateUpdates();

  phase_ = FramePhase::Render;
  RunPhase(kRenderPhase);

  phase_ = FramePhase::EndOfFrame;
  world_.SweepDestroyed();
  RunPhase(kEndOfFramePhase);
  phase_ = FramePhase::Idle;
}

void Application::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Application::Advance(double seconds) {
  RunFrames(std::llround(seconds / options_.frameDelta));
}

}  // namespace eng
