/*
 * Keeps an object's active state, components, parent and owning scene in step, and finds or
 * messages objects by walking scene trees. Creating, switching and reparenting all end in
 * RefreshActive, which compares the wanted state with activeInHierarchy_, runs component hooks on
 * a change and then goes down to the children. Scenes hold ownership through Adopt and Release but
 * list their roots separately, so a move between scenes has to update both. Destroy only queues a
 * request with the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  Application& app = Application::Current();
  // Without a given scene the object goes to the active one, or to the persistent scene when none
  // is active. It is owned and listed as a root before its active state is worked out.
  if (!scene) scene = app.activeScene();
  if (!scene) scene = &app.persistentScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = owned.get();
  scene->Adopt(std::move(owned));
  scene->AddRoot(raw);
  raw->RefreshActive();
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* parent = transform_.parent();
  // A child follows its parent's stored state, so the parent has to be refreshed first; a root
  // follows whether its scene is live.
  bool should = activeSelf_ && !destroyPending_ &&
                (parent ? parent->gameObject().activeInHierarchy_ : scene_ && scene_->live_);
  if (should == activeInHierarchy_) return;
  // Stored before any hook runs, so hooks read the new state and a nested refresh that wants the
  // same state returns above.
  activeInHierarchy_ = should;
  // Hooks may add components or switch objects; index loops and re-checks keep that safe.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (should) {
      // An earlier hook switched the object off again; the nested call has already run the
      // disabling side, so going on would enable components of an inactive object.
      if (!activeInHierarchy_) return;
      // Awake runs once, even for a disabled component; OnEnable and Start also wait for it to be
      // enabled.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (activeInHierarchy_ && c->enabled_ && !c->enableHooked_) {
        c->enableHooked_ = true;
        c->OnEnable();
      }
      if (activeInHierarchy_ && c->enabled_ && !c->started_ && !c->destroyPending_)
        Application::Current().world().QueueStart(c);
    } else {
      if (c->enableHooked_) {
        c->enableHooked_ = false;
        c->OnDisable();
      }
      // Runs even for components whose OnDisable was not due, because routines outlive disabling a
      // component but not switching off its object.
      c->StopAllRoutines();
    }
  }
  if (activeInHierarchy_ != should) return;  // a hook flipped us back; it did the work
  // Children follow this object's own hooks, so a parent wakes before them. A child whose own
  // switch is off already matches its wanted state and returns at once, leaving its subtree alone.
  auto children = transform_.children();
  for (Transform* t : children) t->gameObject().RefreshActive();
}

void GameObject::OnParentChanged(bool wasRoot) {
  bool isRoot = transform_.parent() == nullptr;
  // The root entry is removed while scene_ still names the old scene; after the move below it
  // would be looked for in the wrong one.
  if (wasRoot && !isRoot && scene_) scene_->RemoveRoot(this);
  // An object that loses its parent stays in its present scene as a root; one that gains a parent
  // takes the parent's scene.
  Scene* target = isRoot ? scene_ : transform_.parent()->gameObject().scene_;
  if (target != scene_ && scene_ && target) {
    // Moving under a parent of another scene moves the whole subtree there.
    std::vector<GameObject*> subtree;
    // The subtree is gathered first, so the walk is over before any object changes owner.
    detail::VisitTree(this, [&](GameObject* o) { subtree.push_back(o); });
    for (GameObject* o : subtree) target->Adopt(o->scene_->Release(o));
  }
  if (isRoot && scene_) scene_->AddRoot(this);
  // The new parent may be inactive, or the new scene not live, so the state is worked out again
  // after the move.
  RefreshActive();
}

// Takes ownership and sets the back pointer before any hook can use it. On an inactive object no
// hook runs here; RefreshActive wakes the component when the object is first switched on.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  World& world = Application::Current().world();
  world.OnComponentAdded(raw);
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have switched the object off, disabled or destroyed this component, or already
    // triggered OnEnable through SetEnabled, so each condition is tested again.
    if (activeInHierarchy_ && raw->enabled_ && !raw->enableHooked_ && !raw->destroyPending_) {
      raw->enableHooked_ = true;
      raw->OnEnable();
    }
    if (activeInHierarchy_ && raw->enabled_ && !raw->destroyPending_) world.QueueStart(raw);
  }
}

Component* GameObject::AddComponent(std::string_view className) {
  const ClassInfo* info = ClassRegistry::Find(className);
  // An unknown name and an abstract class, which has an empty create, both end here with null.
  if (!info || !info->create) {
    Log::Line(LogLevel::Error, "no component class named '", className, "'");
    return nullptr;
  }
  return AddComponent(*info);
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
  if (!cls.create) {
    Log::Line(LogLevel::Error, "component class '", cls.name, "' cannot be made (it is abstract)");
    return nullptr;
  }
  auto owned = cls.create();
  Component* raw = owned.get();
  AttachComponent(std::move(owned));
  return raw;
}

// Calls the method on each component that has it and returns how many did. Disabled components
// receive it too. The index loop tolerates a method that adds components, and those are then
// visited as well.
int GameObject::SendToComponents(std::string_view method, const MethodArg& arg) {
  int receivers = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (const MethodInfo* m = c->classInfo().FindMethod(method)) {
      m->call(*c, arg);
      ++receivers;
    }
  }
  return receivers;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
  if (SendToComponents(method, arg) == 0)
    Log::Line(LogLevel::Warning, "message '", method, "' has no receiver on '", name_, "'");
}

void GameObject::SendMessageUpwards(std::string_view method, const MethodArg& arg) {
  int receivers = 0;
  // Starts at this object and climbs to the root, so one receiver anywhere on the way is enough to
  // avoid the warning.
  for (Transform* t = &transform_; t; t = t->parent())
    receivers += t->gameObject().SendToComponents(method, arg);
  if (receivers == 0)
    Log::Line(LogLevel::Warning, "message '", method, "' has no receiver on '", name_,
              "' or its parents");
}

void GameObject::BroadcastMessage(std::string_view method, const MethodArg& arg) {
  int receivers = 0;
  detail::VisitTree(this, [&](GameObject* o) {
    // Inactive descendants are skipped, but the object the message was sent to gets it even when
    // inactive.
    if (o->activeInHierarchy_ || o == this) receivers += o->SendToComponents(method, arg);
  });
  if (receivers == 0)
    Log::Line(LogLevel::Warning, "message '", method, "' has no receiver under '", name_, "'");
}

namespace {
// Calls fn on active objects in loaded scenes until it returns true. A tree's walk is not cut
// short: the stop flag turns its remaining visits into no-ops, and the function returns once that
// tree is done.
template <class Fn>
void ForEachLiveObject(Fn&& fn) {
  for (auto& scene : Application::Current().scenes()) {
    if (!scene->isLoaded()) continue;
    bool stop = false;
    for (GameObject* root : scene->rootObjects()) {
      detail::VisitTree(root, [&](GameObject* o) {
        if (!stop && o->activeInHierarchy() && !o->destroyPending()) stop = fn(o);
      });
      if (stop) return;
    }
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  bool isPath = nameOrPath.find('/') != std::string_view::npos;
  std::string_view path = nameOrPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (isPath) {
    // A slash anywhere makes the name a path from a root: "/World/Door" gives root "World" and
    // rest "Door", while "/World" leaves no rest and means the root itself. Roots sharing a name
    // are tried in turn until one leads to an active object.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& scene : Application::Current().scenes()) {
      if (!scene->isLoaded()) continue;
      for (GameObject* root : scene->rootObjects()) {
        if (root->name_ != rootName) continue;
        Transform* t = rest.empty() ? &root->transform_ : root->transform_.Find(rest);
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
      }
    }
    return nullptr;
  }
  ForEachLiveObject([&](GameObject* o) {
    if (o->name_ == nameOrPath) found = o;
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachLiveObject([&](GameObject* o) {
    if (o->tag_ == tag) found = o;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachLiveObject([&](GameObject* o) {
    if (o->tag_ == tag) out.push_back(o);
    // Returning false keeps the walk going, so all active matches are collected.
    return false;
  });
  return out;
}

void GameObject::Destroy(GameObject* object, float delay) {
  // Null and objects already marked for destruction are ignored. The flag tells the world whether
  // a whole object (true) or a single component (false) is meant.
  if (object && !object->destroyPending_) Application::Current().world().QueueDestroy(*object, true, delay);
}

void GameObject::Destroy(Component* component, float delay) {
  if (component && !component->destroyPending_)
    Application::Current().world().QueueDestroy(*component, false, delay);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Scene& keep = Application::Current().persistentScene();
  // A child cannot be kept apart from its parents, so the whole tree under its root moves.
  GameObject* root = &object->transform_.root()->gameObject();
  if (root != object)
    Log::Line(LogLevel::Warning, "DontDestroyOnLoad on '", object->name_,
              "', which is not a root; keeping its root '", root->name_, "'");
  if (root->scene_ == &keep) return;
  std::vector<GameObject*> subtree;
  detail::VisitTree(root, [&](GameObject* o) { subtree.push_back(o); });
  // Same order as in OnParentChanged: leave the old root list, hand over each object, then join
  // the new list.
  root->scene_->RemoveRoot(root);
  for (GameObject* o : subtree) keep.Adopt(o->scene_->Release(o));
  keep.AddRoot(root);
}

}  // namespace eng
