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
  auto keep = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  keep->live_ = true;
  persistent_ = keep.get();
  scenes_.push_back(std::move(keep));
  for (const ModuleFactory& f : ModuleRegistry::All()) modules_.push_back(f.create(*this));
}

Application::~Application() {
  // Scenes go first, while the modules their components may call are still there.
  while (scenes_.size() > 1) UnloadScene(scenes_.back().get());
  UnloadScene(persistent_);
  routines_.StopAll();
  scheduler_.Clear();
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) it->reset();
  modules_.clear();
  if (options_.logToFile) Log::CloseFile();
  current_ = nullptr;
}

void Application::SetActiveScene(Scene* scene) {
  if (scene && scene != persistent_) activeScene_ = scene;
}

Scene* Application::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return scenes_.back().get();
}

void Application::ActivateScene(Scene* scene) {
  if (!scene || scene->live_) return;
  scene->live_ = true;
  sceneLoadTime_ = clock_.time();
  auto roots = scene->roots_;
  for (GameObject* r : roots) r->RefreshActive();
}

void Application::UnloadScene(Scene* scene) {
  if (!scene) return;
  std::vector<GameObject*> retired;
  auto roots = scene->roots_;
  for (GameObject* r : roots) Retire(r, retired);
  CompactLists();
  Free(retired);
  if (scene == persistent_) return;
  if (activeScene_ == scene) activeScene_ = nullptr;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; }),
                scenes_.end());
  if (!activeScene_)
    for (auto& s : scenes_)
      if (s.get() != persistent_) activeScene_ = s.get();
}

void Application::OnComponentAdded(Component* c) {
  const ClassInfo& info = c->classInfo();
  if (info.hasUpdate) updaters_.push_back(c);
  if (info.hasLateUpdate) lateUpdaters_.push_back(c);
  if (info.hasFixedUpdate) fixedUpdaters_.push_back(c);
  QueueStart(c);
}

void Application::QueueStart(Component* c) {
  if (c->queuedForStart_ || c->started_) return;
  c->queuedForStart_ = true;
  pendingStart_.push_back(c);
}

void Application::RunStarts() {
  // Index loop: a Start may add components, whose own Start then runs in this pass too.
  size_t kept = 0;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (c->destroyPending_ || c->started_) {
      c->queuedForStart_ = false;
      continue;
    }
    if (!c->isActiveAndEnabled()) {
      pendingStart_[kept++] = c;  // waits until it is switched on
      continue;
    }
    c->started_ = true;
    c->queuedForStart_ = false;
    c->Start();
  }
  pendingStart_.resize(kept);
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
  RunStarts();

  phase_ = FramePhase::FixedStep;
  for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
    clock_.SetInFixedStep(true);
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
      Component* c = fixedUpdaters_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (auto& m : modules_) m->OnFixedStep();
    clock_.SetInFixedStep(false);
  }

  phase_ = FramePhase::Update;
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->destroyPending_)
      c->Update();
  }

  phase_ = FramePhase::DelayedCalls;
  scheduler_.RunDue(clock_.time());

  phase_ = FramePhase::Routines;
  routines_.Tick();

  phase_ = FramePhase::Tweens;
  for (auto& m : modules_) m->OnTweens();

  phase_ = FramePhase::LateUpdate;
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }

  phase_ = FramePhase::Render;
  for (auto& m : modules_) m->OnRender();

  phase_ = FramePhase::EndOfFrame;
  SweepDestroyed();
  for (auto& m : modules_) m->OnEndOfFrame();
  phase_ = FramePhase::Idle;
}

void Application::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !quitRequested_; ++i) Frame();
}

void Application::Advance(double seconds) {
  RunFrames(std::llround(seconds / options_.frameDelta));
}

void Application::QueueDestroy(GameObject* o, float delay) {
  if (o->destroyPending_) return;
  pendingDestroy_.push_back({o->handle(), true, clock_.time() + std::max(0.0f, delay)});
}

void Application::QueueDestroy(Component* c, float delay) {
  if (c->destroyPending_) return;
  pendingDestroy_.push_back({c->handle(), false, clock_.time() + std::max(0.0f, delay)});
}

void Application::SweepDestroyed() {
  if (pendingDestroy_.empty()) return;
  double now = clock_.time() + 1e-7;
  // Take out what is due first: OnDestroy hooks may queue more destroys, for next frame.
  auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                     [&](const PendingDestroy& p) { return p.due > now; });
  std::vector<PendingDestroy> due(split, pendingDestroy_.end());
  pendingDestroy_.erase(split, pendingDestroy_.end());
  if (due.empty()) return;
  std::vector<GameObject*> retired;
  for (const PendingDestroy& p : due) {
    void* target = HandleTable::Resolve(p.id);
    if (!target) continue;
    if (p.isObject) Retire(static_cast<GameObject*>(static_cast<Object*>(target)), retired);
    else Retire(static_cast<Component*>(static_cast<Object*>(target)));
  }
  // Nothing is freed before the frame lists have let go of it.
  CompactLists();
  for (auto& c : retiredComponents_) {
    GameObject* o = c->gameObject_;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
  retiredComponents_.clear();
  Free(retired);
}

void Application::Forget(Component* c) {
  c->destroyPending_ = true;
  c->StopAllRoutines();
}

void Application::Retire(Component* c) {
  if (c->destroyPending_) return;
  if (c->enableHooked_) {
    c->enableHooked_ = false;
    c->OnDisable();
  }
  Forget(c);
  if (c->awoken_) c->OnDestroy();
  retiredComponents_.push_back(c);
}

void Application::Retire(GameObject* o, std::vector<GameObject*>& retired) {
  if (o->destroyPending_) return;
  std::vector<GameObject*> subtree;
  detail::VisitTree(o, [&](GameObject* x) { subtree.push_back(x); });
  // Switch the subtree off (OnDisable), then OnDestroy, children before parents.
  for (GameObject* x : subtree) x->destroyPending_ = true;
  for (GameObject* x : subtree) {
    for (auto& c : x->components_) {
      if (c->enableHooked_) {
        c->enableHooked_ = false;
        c->OnDisable();
      }
      c->StopAllRoutines();
    }
    x->activeInHierarchy_ = false;
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    for (auto& c : (*it)->components_) {
      if (c->destroyPending_) continue;
      Forget(c.get());
      if (c->awoken_) c->OnDestroy();
    }
  if (o->transform_.parent()) {
    o->transform_.Detach();
  } else if (o->scene_) {
    o->scene_->RemoveRoot(o);
  }
  retired.insert(retired.end(), subtree.rbegin(), subtree.rend());
}

void Application::Free(std::vector<GameObject*>& retired) {
  for (GameObject* x : retired) {
    x->transform_.children_.clear();
    x->transform_.parent_ = nullptr;
    std::unique_ptr<GameObject> owned = x->scene_ ? x->scene_->Release(x) : nullptr;
  }
  retired.clear();
}

void Application::CompactLists() {
  auto dead = [](Component* c) { return c == nullptr || c->destroyPending_; };
  for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_, &pendingStart_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

}  // namespace eng
