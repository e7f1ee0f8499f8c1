/*
 * Makes live objects from templates, either a compiled prefab or a recording of an existing
 * object. Both routes meet in Place, which builds into the target scene, sets the root's pose and
 * only then activates the objects. Clone records into a borrowed template that is needed just for
 * the call, while Instantiate gets its template from the library. Scratch items come from static
 * lists that have no lock, so calls belong on one thread.
 */
#include "engine/scene/Prefabs.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

namespace {

// Scratch space that spawning at fire rate reuses instead of allocating, borrowed so that
// a spawn inside another (an Awake that spawns) gets its own. What grew large is let go.
template <class T>
class Borrowed {
 public:
  Borrowed() {
    auto& spares = Spares();
    if (spares.empty()) {
      item_ = std::make_unique<T>();
    } else {
      // Taken off the list while in use, which is why a nested spawn cannot be given the same
      // item.
      item_ = std::move(spares.back());
      spares.pop_back();
    }
  }
  ~Borrowed() {
    // At most 8 spares per type are kept, each of up to 256 objects; one with 257 is freed along
    // with `item_`.
    if (Size(*item_) <= 256 && Spares().size() < 8) Spares().push_back(std::move(item_));
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  T& operator*() { return *item_; }
  T* operator->() { return item_.get(); }

 private:
  static size_t Size(const SceneTemplate& t) { return t.objects.size(); }
  static size_t Size(const SceneTemplate::Instance& i) { return i.objects.size(); }
  static std::vector<std::unique_ptr<T>>& Spares() {
    static std::vector<std::unique_ptr<T>> spares;
    return spares;
  }
  std::unique_ptr<T> item_;
};

// A parent decides the scene if it is in one; otherwise the active scene is used, or the
// persistent scene when none is active.
Scene& TargetScene(Transform* parent) {
  Application& app = Application::Current();
  if (parent && parent->gameObject().scene()) return *parent->gameObject().scene();
  return app.activeScene() ? *app.activeScene() : app.persistentScene();
}

// Problems are told on a prefab's first build; a copy of a live object has none to tell.
GameObject* Place(const SceneTemplate& t, Transform* parent, const Vector3* position,
                  const Quaternion* rotation, bool copy = false) {
  Borrowed<SceneTemplate::Instance> made;
  std::string failure;
  bool ok;
  if (copy || t.built()) {
    ok = t.Build(TargetScene(parent), parent, *made, nullptr, failure);
  } else {
    LoadContext report{t.file};
    // Captures `t` by reference, which is fine because `report` ends with this block, before the
    // template can go away.
    report.objectPath = [&t](int i) { return t.PathOf(i); };
    ok = t.Build(TargetScene(parent), parent, *made, &report, failure);
    report.Finish();
  }
  if (!ok) Log::Line(LogLevel::Error, copy ? "Clone: " : "Instantiate: ", failure, "; nothing of it is kept");
  // A build that succeeds but yields no objects also gives null, so `front()` below has something
  // to return.
  if (!ok || made->objects.empty()) return nullptr;
  GameObject* root = made->objects.front();
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  // Awake and OnEnable may run in here, so the pose has to be set by now. `made` is still
  // borrowed, and a spawn from one of those hooks works on another item.
  t.Activate(made->objects);
  return root;
}

const SceneTemplate* Usable(std::string_view prefab) {
  TemplateLibrary::Lookup found = TemplateLibrary::Prefab(prefab);
  if (found.tmpl) return found.tmpl.get();
  if (found.why.empty())
    Log::Line(LogLevel::Error, "Instantiate: no usable prefab named '", LoadContext::Quote(prefab), "'");
  else
    Log::Line(LogLevel::Error, "Instantiate: no usable prefab named '", LoadContext::Quote(prefab),
              "': ", found.why, "; nothing made");
  return nullptr;
}

}  // namespace

GameObject* Prefabs::Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
  const SceneTemplate* t = Usable(prefab);
  return t ? Place(*t, parent, &position, &rotation) : nullptr;
}

GameObject* Prefabs::Instantiate(std::string_view prefab, Transform* parent) {
  const SceneTemplate* t = Usable(prefab);
  return t ? Place(*t, parent, nullptr, nullptr) : nullptr;
}

GameObject* Prefabs::Clone(GameObject& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent) {
  // Declared before Place is called and released after it returns, so the template outlives both
  // the build and the activation.
  Borrowed<SceneTemplate> copy;
  SceneTemplate::Record(original, *copy);
  // The last argument marks a copy: Place then skips the problem report and words a failure as
  // "Clone".
  return Place(*copy, parent, &position, &rotation, true);
}

GameObject* Prefabs::Clone(GameObject& original, Transform* parent) {
  Borrowed<SceneTemplate> copy;
  SceneTemplate::Record(original, *copy);
  return Place(*copy, parent, nullptr, nullptr, true);
}

}  // namespace eng
