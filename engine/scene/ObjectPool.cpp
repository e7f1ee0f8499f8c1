/*
 * Hands out prefab instances and takes them back for reuse. Make builds one from the template;
 * Take prefers an idle instance that Whole accepts, resets, places and activates it, and files it
 * in `out_` under its root; Give finds it there, switches it off and moves it to `idle_`. The Held
 * record travels between the two containers with the instance, and its lists run parallel to the
 * template's, so an index means the same object in both.
 */
#include "engine/scene/ObjectPool.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

ObjectPool::ObjectPool(std::string prefab, size_t keep) : prefab_(std::move(prefab)), keep_(keep) {}

ObjectPool::~ObjectPool() {
  if (!Application::TryCurrent()) return;
  for (Held& h : idle_) Drop(h);
}

bool ObjectPool::Make(Held& held, Transform* parent) {
  // The library is asked once per pool. A failed lookup is remembered as well, so this pool does
  // not try again.
  if (!looked_) {
    looked_ = true;
    TemplateLibrary::Lookup found = TemplateLibrary::Prefab(prefab_);
    tmpl_ = found.tmpl;
    why_ = found.why;
  }
  if (!tmpl_) {
    Log::Line(LogLevel::Error, "ObjectPool: no usable prefab named '", LoadContext::Quote(prefab_), "'",
              why_.empty() ? "" : ": ", why_);
    why_.clear();  // said once
    return false;
  }
  Application& app = Application::Current();
  Scene* scene = parent && parent->gameObject().scene() ? parent->gameObject().scene() : app.activeScene();
  if (!scene) scene = &app.persistentScene();
  std::string failure;
  if (!tmpl_->Build(*scene, parent, held.made, nullptr, failure)) {
    Log::Line(LogLevel::Error, "ObjectPool '", LoadContext::Quote(prefab_), "': ", failure,
              "; nothing of it is kept");
    return false;
  }
  // These Ref copies are what Whole later tests to find out which objects and components have been
  // destroyed.
  held.objects.assign(held.made.objects.begin(), held.made.objects.end());
  held.components.assign(held.made.components.begin(), held.made.components.end());
  return true;
}

bool ObjectPool::Whole(const Held& held) const {
  for (const auto& o : held.objects)
    if (!o || o->destroyPending()) return false;
  // An object moved out from under its parent is no longer part of the instance.
  for (size_t i = 0; i < held.objects.size(); ++i) {
    // The loop above has shown every object to be alive, so both can be dereferenced. Roots have a
    // negative parent index and are exempt, as Take may put them under another parent.
    int parent = tmpl_->objects[i].parent;
    if (parent >= 0 &&
        held.objects[i]->transform().parent() != &held.objects[static_cast<size_t>(parent)]->transform())
      return false;
  }
  // A component slot that was already null when the instance was made is not counted as a loss.
  for (size_t i = 0; i < held.components.size(); ++i)
    if (held.made.components[i] && (!held.components[i] || held.components[i]->destroyPending()))
      return false;
  return true;
}

void ObjectPool::Drop(Held& held) {
  for (size_t i = 0; i < held.objects.size() && tmpl_; ++i)
    if (tmpl_->objects[i].parent < 0)
      if (GameObject* o = held.objects[i].get(); o && !o->destroyPending()) GameObject::Destroy(o);
}

void ObjectPool::Prewarm(size_t count) {
  // `count` is a total, not an addition: with 3 idle, Prewarm(5) makes 2. It stops at the first
  // failure, since the next attempt would likely fail alike.
  while (idle_.size() < count) {
    Held held;
    if (!Make(held, nullptr)) return;
    idle_.push_back(std::move(held));
  }
}

GameObject* ObjectPool::TakeAt(const Vector3* position, const Quaternion* rotation, Transform* parent) {
  Held held;
  bool reused = false;
  while (!idle_.empty() && !reused) {
    // The instance given back last is tried first; damaged ones are dropped until a whole one
    // turns up or none are left.
    held = std::move(idle_.back());
    idle_.pop_back();
    reused = Whole(held);
    if (!reused) Drop(held);
  }
  if (reused) {
    tmpl_->Reset(held.made);  // everything is switched off still: no hook runs here
    Transform& root = held.made.objects.front()->transform();
    if (root.parent() != parent) root.SetParent(parent, false);
  } else {
    held = Held();
    if (!Make(held, parent)) return nullptr;
  }
  GameObject* root = held.made.objects.front();
  // Set after the parent, because this is a world pose, and before Activate, so that the hooks it
  // runs see the final place.
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  tmpl_->Activate(held.made.objects);
  if (out_.size() >= sweepAt_) SweepOut();
  // Filed only after the hooks have run, so one that takes from this pool cannot disturb `held`.
  // Assigning also replaces a stale entry if a new root has the address of a destroyed one.
  out_[root] = std::move(held);
  return root;
}

GameObject* ObjectPool::Take(const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return TakeAt(&position, &rotation, parent);
}

GameObject* ObjectPool::Take(Transform* parent) { return TakeAt(nullptr, nullptr, parent); }

bool ObjectPool::Give(GameObject* instance) {
  auto it = instance ? out_.find(instance) : out_.end();
  // The address alone is not proof: a new object may sit where a destroyed instance was, and then
  // the stored Ref no longer matches.
  if (it == out_.end() || it->second.objects.front().get() != instance) {
    // Not named: what was not handed out from here may be gone already.
    Log::Line(LogLevel::Error, "ObjectPool '", LoadContext::Quote(prefab_),
              "': given an object that was not taken from this pool (or was given back already); not kept");
    return false;
  }
  Held held = std::move(it->second);
  // Erased before anything is switched off, so an OnDisable that gives the same instance back
  // finds no entry.
  out_.erase(it);
  if (!Whole(held) || idle_.size() >= keep_) {
    Drop(held);
    return true;
  }
  for (size_t i = 0; i < held.made.objects.size(); ++i)
    if (tmpl_->objects[i].parent < 0) held.made.objects[i]->SetActive(false);
  for (size_t i = 0; i < held.made.components.size(); ++i)
    if (Component* c = held.made.components[i]) c->CancelInvoke();
  idle_.push_back(std::move(held));
  return true;
}

void ObjectPool::SweepOut() {
  for (auto it = out_.begin(); it != out_.end();) {
    if (!it->second.objects.front()) it = out_.erase(it);
    else ++it;
  }
  // Doubling keeps sweeps rare: 100 entries left set the next one at 200, while 20 left set it at
  // 64.
  sweepAt_ = std::max<size_t>(64, out_.size() * 2);
}

}  // namespace eng
