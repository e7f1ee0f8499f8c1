#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"

namespace eng {

class GameObject;
class Scene;
class Transform;

// Turns the "objects" array of a scene or prefab file into objects of `scene` (under
// `parent` when given). Nothing wakes while the objects are built: every field and every
// reference is in place before the first Awake.
class SceneBuilder {
 public:
  struct Result {
    std::vector<GameObject*> roots;
    std::vector<bool> rootActive;  // each root's own active flag from the file
  };
  static Result Build(const nlohmann::json& objects, Scene& scene, Transform* parent, LoadContext& ctx);
  // Sets the roots' own active flags: in a live scene, that is when they wake.
  static void Activate(const Result& built);
  // The JSON of a live object and its subtree, as a file would hold it; references to
  // objects outside the subtree are written as {"ext": n} into `external`.
  static nlohmann::json Serialize(GameObject& root, std::vector<GameObject*>& external);
};

}  // namespace eng
