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

// One run of the game: the clock, the scenes and their objects, delayed calls, routines,
// and every engine module. Exactly one exists at a time; a test that makes a new one gets
// a run as at process start (static values of the game included, through Statics).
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

  template <class M>
  M* module() const {
    for (auto& m : modules_)
      if (auto* found = dynamic_cast<M*>(m.get())) return found;
    return nullptr;
  }

  // Runs one frame that lasted `realDelta` seconds (the fixed frame delta when negative).
  void Frame(double realDelta = -1);
  void RunFrames(int64_t frames);
  // Runs frames of the fixed frame delta until `seconds` of real time have passed.
  void Advance(double seconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Scenes. The scene manager creates and unloads them; scripts mostly only read these.
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene);
  Scene& persistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  // A scene that is not live yet: objects made in it wait for Activate before Awake.
  Scene* CreateScene(std::string name, int buildIndex);
  // Makes a scene live: its active objects wake, in hierarchy order.
  void ActivateScene(Scene* scene);
  // Destroys every object of the scene now and forgets it.
  void UnloadScene(Scene* scene);
  double sceneLoadTime() const { return sceneLoadTime_; }

  // Engine bookkeeping, called by GameObject and Component.
  void OnComponentAdded(Component* c);
  void QueueStart(Component* c);
  void QueueDestroy(GameObject* o, float delay);
  void QueueDestroy(Component* c, float delay);

 private:
  void RunStarts();
  void SweepDestroyed();
  // Destroying is in two steps: Retire runs the hooks and unhooks, Free deletes, once the
  // frame lists hold no pointer to what goes.
  void Retire(GameObject* o, std::vector<GameObject*>& retired);
  void Retire(Component* c);
  void Free(std::vector<GameObject*>& retired);
  void Forget(Component* c);
  void CompactLists();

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
  double sceneLoadTime_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;

  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, pendingStart_;
  std::vector<Component*> retiredComponents_;
  struct PendingDestroy {
    HandleId id;
    bool isObject;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;

  std::vector<std::unique_ptr<Module>> modules_;
};

}  // namespace eng
