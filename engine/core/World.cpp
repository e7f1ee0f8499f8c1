#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/DueQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

static constexpr uint32_t kUnlisted = UINT32_MAX;

void World::FrameList::Add(Component* c, uint32_t& index) {
  index = static_cast<uint32_t>(items_.size());
  items_.push_back(c);
}

void World::FrameList::Remove(uint32_t& index) {
  if (index == kUnlisted) return;
  items_[index] = nullptr;
  index = kUnlisted;
  ++holes_;
}

void World::FrameList::CompactIfSparse(uint32_t Component::*index) {
  if (holes_ == 0 || holes_ * 2 < items_.size()) return;
  size_t kept = 0;
  for (Component* c : items_) {
    if (!c) continue;
    c->*index = static_cast<uint32_t>(kept);
    items_[kept++] = c;
  }
  items_.resize(kept);
  holes_ = 0;
}

World::World(const Clock& clock) : clock_(clock) {
  auto keep = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  keep->live_ = true;
  persistent_ = keep.get();
  scenes_.push_back(std::move(keep));
}

World::~World() { UnloadAll(); }

void World::UnloadAll() {
  while (scenes_.size() > 1) UnloadScene(scenes_.back().get());
  if (persistent_) UnloadScene(persistent_);
}

void World::SetActiveScene(Scene* scene) {
  if (scene && scene != persistent_) activeScene_ = scene;
}

Scene* World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return scenes_.back().get();
}

void World::ActivateScene(Scene* scene) {
  if (!scene || scene->live_) return;
  scene->live_ = true;
  sceneLoadTime_ = clock_.time();
  auto roots = scene->rootObjects();
  for (GameObject* r : roots) r->RefreshActive();
}

void World::UnloadScene(Scene* scene) {
  if (!scene) return;
  std::vector<GameObject*> retired;
  auto roots = scene->rootObjects();
  for (GameObject* r : roots) Retire(r, retired);
  Free(retired);
  if (scene == persistent_) return;
  if (activeScene_ == scene) activeScene_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  if (!activeScene_)
    for (auto& s : scenes_)
      if (s.get() != persistent_) activeScene_ = s.get();
}

void World::OnComponentAdded(Component* c) {
  const ClassInfo& info = c->classInfo();
  if (info.hasUpdate) updaters_.Add(c, c->updateIndex_);
  if (info.hasLateUpdate) lateUpdaters_.Add(c, c->lateIndex_);
  if (info.hasFixedUpdate) fixedUpdaters_.Add(c, c->fixedIndex_);
}

void World::QueueStart(Component* c) {
  if (c->queuedForStart_ || c->started_) return;
  c->queuedForStart_ = true;
  pendingStart_.push_back(c);
}

void World::RunStarts() {
  // Index loop: a Start may add components, whose own Start then runs in this pass too.
  // Only what is active and enabled is ever queued; what was switched off again before its
  // turn leaves the queue and comes back when it is switched on.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    c->queuedForStart_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::RunFixedUpdates() {
  for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
    Component* c = fixedUpdaters_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
  }
}

void World::RunUpdates() {
  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->destroyPending_) c->Update();
  }
}

void World::RunLateUpdates() {
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void World::QueueDestroy(Object& target, bool isObject, float delay) {
  pendingDestroy_.push_back({target.handle(), isObject, clock_.time() + std::max(0.0f, delay)});
}

void World::SweepDestroyed() {
  if (!pendingDestroy_.empty()) {
    double now = clock_.time() + kTimeSlack;
    // Take out what is due first: OnDestroy hooks may queue more destroys, for next frame.
    auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [&](const PendingDestroy& p) { return p.due > now; });
    std::vector<PendingDestroy> due(split, pendingDestroy_.end());
    pendingDestroy_.erase(split, pendingDestroy_.end());
    std::vector<GameObject*> retired;
    for (const PendingDestroy& p : due) {
      Object* target = HandleTable::Resolve(p.id);
      if (!target) continue;
      if (p.isObject) Retire(static_cast<GameObject*>(target), retired);
      else Retire(static_cast<Component*>(target));
    }
    FreeRetiredComponents();
    Free(retired);
  }
  updaters_.CompactIfSparse(&Component::updateIndex_);
  lateUpdaters_.CompactIfSparse(&Component::lateIndex_);
  fixedUpdaters_.CompactIfSparse(&Component::fixedIndex_);
}

void World::Unlist(Component* c) {
  c->destroyPending_ = true;
  c->StopAllRoutines();
  updaters_.Remove(c->updateIndex_);
  lateUpdaters_.Remove(c->lateIndex_);
  fixedUpdaters_.Remove(c->fixedIndex_);
  // Taken out of the start queue in one pass before anything is freed, not one scan each.
  if (c->queuedForStart_) startQueueHasRetired_ = true;
}

void World::Retire(Component* c) {
  if (c->destroyPending_) return;
  if (c->enableHooked_) {
    c->enableHooked_ = false;
    c->OnDisable();
  }
  Unlist(c);
  if (c->awoken_) c->OnDestroy();
  retiredComponents_.push_back(c);
}

void World::Retire(GameObject* o, std::vector<GameObject*>& retired) {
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
      Unlist(c.get());
      if (c->awoken_) c->OnDestroy();
    }
  if (o->transform_.parent()) {
    o->transform_.Detach();
  } else if (o->scene_) {
    o->scene_->RemoveRoot(o);
  }
  retired.insert(retired.end(), subtree.rbegin(), subtree.rend());
}

void World::DropRetiredFromStartQueue() {
  if (!startQueueHasRetired_) return;
  // Nulled rather than erased: a Start that unloads a scene must not shift the pass's places.
  for (Component*& c : pendingStart_)
    if (c && c->destroyPending_) {
      c->queuedForStart_ = false;
      c = nullptr;
    }
  startQueueHasRetired_ = false;
}

void World::FreeRetiredComponents() {
  DropRetiredFromStartQueue();
  std::vector<Component*> retiredNow;
  retiredNow.swap(retiredComponents_);
  // Handles read as absent before any destructor runs.
  for (Component* c : retiredNow) c->InvalidateHandle();
  for (Component* c : retiredNow) std::erase_if(c->gameObject_->components_, [&](auto& p) { return p.get() == c; });
}

void World::Free(std::vector<GameObject*>& retired) {
  DropRetiredFromStartQueue();
  // Cut the whole subtree off from its handles first, so that no destructor of any part of
  // it can reach another part through a handle that still reads as alive.
  for (GameObject* x : retired) {
    x->InvalidateHandle();
    for (auto& c : x->components_) c->InvalidateHandle();
  }
  for (GameObject* x : retired) {
    x->transform_.children_.clear();
    x->transform_.parent_ = nullptr;
    std::unique_ptr<GameObject> owned = x->scene_ ? x->scene_->Release(x) : nullptr;
  }
  retired.clear();
}

}  // namespace eng
