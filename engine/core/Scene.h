#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A loaded scene: it owns its objects. Created and unloaded by the scene manager.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Live once loading has finished: only then do its objects wake and run.
  bool isLoaded() const { return live_; }
  const std::vector<GameObject*>& rootObjects() const;
  size_t objectCount() const { return objects_.size(); }
  size_t RootIndex(const GameObject& o) const;
  // Every object of the scene in hierarchy order (parents before children).
  template <class Fn>
  void ForEachObject(Fn&& fn) const;

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  // All O(1): objects know their place in both lists. Removing a root leaves a hole that
  // the next read of the root list closes, so the roots keep their order.
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void AddRoot(GameObject* o);
  void RemoveRoot(GameObject* o);
  void CloseRootHoles() const;

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;  // in no particular order
  mutable std::vector<GameObject*> roots_;
  mutable size_t rootHoles_ = 0;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
namespace detail {
// Parents before children, in child order; iterative, so depth costs no stack.
template <class Fn>
void VisitTree(GameObject* o, Fn&& fn) {
  fn(o);
  if (o->transform().childCount() == 0) return;  // most objects: no allocation
  std::vector<GameObject*> stack;
  for (auto it = o->transform().children().rbegin(); it != o->transform().children().rend(); ++it)
    stack.push_back(&(*it)->gameObject());
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    fn(at);
    const auto& children = at->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}
}  // namespace detail

template <class Fn>
void Scene::ForEachObject(Fn&& fn) const {
  auto roots = rootObjects();
  for (GameObject* r : roots) detail::VisitTree(r, fn);
}
}  // namespace eng
