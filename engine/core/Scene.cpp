/*
 * Keeps two lists of a scene's objects: an owning one without order and an ordered one of plain
 * pointers to the roots. Each object stores its index in both, which spares adding and removing a
 * search. The root list is compacted lazily, by the reads that need it whole.
 */
#include "engine/core/Scene.h"

namespace eng {

static constexpr uint32_t kUnlisted = UINT32_MAX;

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

const std::vector<GameObject*>& Scene::rootObjects() const {
  CloseRootHoles();
  return roots_;
}

// Shifts the roots down in place and renumbers them: [A, null, C] becomes [A, C], and C's index
// goes from 2 to 1.
void Scene::CloseRootHoles() const {
  if (rootHoles_ == 0) return;
  size_t kept = 0;
  for (GameObject* r : roots_) {
    if (!r) continue;
    r->rootIndex_ = static_cast<uint32_t>(kept);
    roots_[kept++] = r;
  }
  roots_.resize(kept);
  rootHoles_ = 0;
}

// Returns the number of roots when the object is not one of them.
size_t Scene::RootIndex(const GameObject& o) const {
  CloseRootHoles();
  return o.rootIndex_ < roots_.size() && roots_[o.rootIndex_] == &o ? o.rootIndex_ : roots_.size();
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = static_cast<uint32_t>(objects_.size());
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  uint32_t i = object->sceneIndex_;
  if (i >= objects_.size() || objects_[i].get() != object) return nullptr;
  std::unique_ptr<GameObject> out = std::move(objects_[i]);
  // Order of the flat list carries no meaning, so removal may swap.
  if (i + 1 != objects_.size()) {
    // The last object fills the gap and takes over its index. When the released object is itself
    // the last, its slot is already null and must not be dereferenced.
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  out->sceneIndex_ = kUnlisted;
  return out;
}

void Scene::AddRoot(GameObject* o) {
  if (o->rootIndex_ < roots_.size() && roots_[o->rootIndex_] == o) return;
  o->rootIndex_ = static_cast<uint32_t>(roots_.size());
  roots_.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
  if (o->rootIndex_ >= roots_.size() || roots_[o->rootIndex_] != o) return;
  // Leaving a null keeps the stored indices of the later roots valid.
  roots_[o->rootIndex_] = nullptr;
  o->rootIndex_ = kUnlisted;
  ++rootHoles_;
}

}  // namespace eng
