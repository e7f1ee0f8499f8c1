#pragma once
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
class Scene;

// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and
// components. Its scene owns it; scripts hold it through Ref<GameObject>.
class GameObject final : public Object {
 public:
  // Creates an empty, active object at the root of `scene` (the active scene if null).
  static GameObject* Create(std::string name, Scene* scene = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Awake runs on first activation in the hierarchy; OnEnable / OnDisable on every change.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(std::string_view className);
  // For builders that resolved the class once (scene templates): no lookup by name.
  Component* AddComponent(const ClassInfo& cls);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component of this object that has it.
  void SendMessage(std::string_view method, const MethodArg& arg = {});
  // The same on this object, then on each parent in turn.
  void SendMessageUpwards(std::string_view method, const MethodArg& arg = {});
  // The same on this object and every active descendant.
  void BroadcastMessage(std::string_view method, const MethodArg& arg = {});

  // Searches all loaded scenes; only objects active in the hierarchy are found.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Destroys at the end of the frame, or `delay` seconds of scaled time later.
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  // Moves a root object into the scene that survives scene loads.
  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class Scene;
  friend class Transform;
  friend class World;
  friend class Component;
  GameObject(std::string name, Scene* scene);
  void AttachComponent(std::unique_ptr<Component> c);
  // Recomputes activeInHierarchy below this object and runs the hooks that follow.
  void RefreshActive();
  void OnParentChanged(bool wasRoot);
  int SendToComponents(std::string_view method, const MethodArg& arg);
  template <class T, class Fn>
  static void Walk(const GameObject& o, bool includeInactive, Fn&& fn);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  uint32_t sceneIndex_ = UINT32_MAX;  // place in the scene's object list
  uint32_t rootIndex_ = UINT32_MAX;   // place in the scene's root list, while a root
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "engine/core/Component.h"

namespace eng {

template <class T>
T* GameObject::AddComponent() {
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  AttachComponent(std::move(owned));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T, class Fn>
void GameObject::Walk(const GameObject& o, bool includeInactive, Fn&& fn) {
  // Iterative, parents before children in child order: depth costs no stack.
  std::vector<const GameObject*> stack{&o};
  while (!stack.empty()) {
    const GameObject* at = stack.back();
    stack.pop_back();
    if (!includeInactive && !at->activeInHierarchy_) continue;
    fn(*at);
    const auto& children = at->transform_.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Walk<T>(*this, includeInactive, [&](const GameObject& o) {
    if (!found) found = o.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Walk<T>(*this, includeInactive, [&](const GameObject& o) {
    for (T* c : o.GetComponents<T>()) out.push_back(c);
  });
  return out;
}

template <class T>
void FieldVisitor::Field(std::string_view name, Ref<T>& ref) {
  RefSlot slot;
  if constexpr (std::is_same_v<T, GameObject>) {
    slot.wantsObject = true;
    slot.typeName = "GameObject";
    slot.assign = [&ref](GameObject* o) {
      ref = o;
      return true;
    };
    slot.current = [&ref]() { return ref.get(); };
  } else {
    slot.wantsObject = false;
    slot.typeName = typeid(T).name();
    if constexpr (requires { T::StaticClass(); }) slot.typeName = T::StaticClass().name;
    slot.assign = [&ref](GameObject* o) {
      T* c = o ? o->GetComponent<T>() : nullptr;
      ref = c;
      return c != nullptr || o == nullptr;
    };
    slot.current = [&ref]() -> GameObject* {
      T* c = ref.get();
      return c ? &c->gameObject() : nullptr;
    };
  }
  Reference(name, std::move(slot));
}

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& items) {
  ArraySlot slot;
  slot.size = items.size();
  slot.resize = [&items](size_t n) { items.resize(n); };
  slot.visitElement = [&items](FieldVisitor& v, size_t i) {
    std::string element = std::to_string(i);
    if constexpr (std::is_same_v<T, bool>) {
      bool b = items[i];
      v.Field(element, b);
      items[i] = b;
    } else {
      v.Field(element, items[i]);
    }
  };
  Array(name, slot);
}

}  // namespace eng
