#include "engine/core/Scene.h"

#include <algorithm>

namespace eng {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

size_t Scene::RootIndex(const GameObject& o) const {
  return static_cast<size_t>(std::find(roots_.begin(), roots_.end(), &o) - roots_.begin());
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  // Order of the flat list carries no meaning, so removal may swap.
  *it = std::move(objects_.back());
  objects_.pop_back();
  return out;
}

void Scene::AddRoot(GameObject* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

}  // namespace eng
