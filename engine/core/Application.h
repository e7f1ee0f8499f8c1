#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Module.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

namespace eng {

class Component;
class GameObject;
class Scene;

struct ApplicationOptions {
  // Where the store, the log and the analytics file live. Empty: $XDG_DATA_HOME/strikehound,
  // else ~/.local/share/strikehound.
  std::string dataDir;
  std::string contentDir = STRIKEHOUND_CONTENT_DIR;
  uint64_t seed = 1;
  // The length of one frame when the runner advances the clock by fixed steps.
  double frameDelta = 1.0 / 60.0;
  bool headless = true;
  bool logToFile = true;
  std::shared_ptr<WallClock> wallClock;  // the system clock when empty
  // Named settings for the services (e.g. "analytics.dependencies" = "missing").
  std::map<std::string, std::string> settings;
};

// The frame phases, in the order Application::Frame runs them.
enum class FramePhase {
  Idle,
  SceneRequests,
  Input,
  Start,
  FixedStep,
  Update,
  DelayedCalls,
  Routines,
  Tweens,
  LateUpdate,
  Render,
  EndOfFrame,
};

// One run of the game, and its frame runner: the clock, delayed calls, routines, every
// engine module in the order of the module table, and the world of scenes and objects that
// the frame's passes run over. Exactly one exists at a time; a test that makes a new one
// gets a run as at process start (static values of the game included, through Statics).
class Application {
 public:
  explicit Application(ApplicationOptions options = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& Current();
  static Application* TryCurrent() { return current_; }

  const ApplicationOptions& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }
  const std::string& contentDir() const { return options_.contentDir; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  const WallClock& wallClock() const { return *wallClock_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  FramePhase phase() const { return phase_; }

  // The running application's module of type M, or null when no application runs or M is
  // not linked into this program. Every module is reached this way, and only this way.
  template <class M>
  static M* Find() {
    int i = detail::ModuleIndex<M>();
    if (!current_ || i < 0 || static_cast<size_t>(i) >= current_->byIndex_.size()) return nullptr;
    return static_cast<M*>(current_->byIndex_[static_cast<size_t>(i)]);
  }

  // Runs one frame that lasted `realDelta` seconds (the fixed frame delta when negative).
  void Frame(double realDelta = -1);
  void RunFrames(int64_t frames);
  // Runs frames of the fixed frame delta until `seconds` of real time have passed.
  void Advance(double seconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The scenes and their objects. The scene calls below are the world's, for short.
  World& world() { return world_; }
  Scene* activeScene() const { return world_.activeScene(); }
  void SetActiveScene(Scene* scene) { world_.SetActiveScene(scene); }
  Scene& persistentScene() { return world_.persistentScene(); }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return world_.scenes(); }
  Scene* CreateScene(std::string name, int buildIndex) { return world_.CreateScene(std::move(name), buildIndex); }
  void ActivateScene(Scene* scene) { world_.ActivateScene(scene); }
  void UnloadScene(Scene* scene) { world_.UnloadScene(scene); }
  double sceneLoadTime() const { return world_.sceneLoadTime(); }

 private:
  static inline Application* current_ = nullptr;

  ApplicationOptions options_;
  std::string dataDir_;
  std::shared_ptr<WallClock> wallClock_;
  Clock clock_;
  Random random_;
  Scheduler scheduler_;
  RoutineRunner routines_{clock_};
  FramePhase phase_ = FramePhase::Idle;
  bool quitRequested_ = false;
  World world_{clock_};

  void MakeModules();
  void RunPhase(uint32_t phase);

  std::vector<std::unique_ptr<Module>> modules_;  // in table order
  std::vector<Module*> byIndex_;                  // by registry index
  struct PhaseList {
    uint32_t phase;
    std::vector<Module*> modules;
  };
  std::vector<PhaseList> phases_;
};

}  // namespace eng
