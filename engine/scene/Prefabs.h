#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class Transform;

// Copies of prefabs (content/prefabs/<name>.json) and of live objects. The copy wakes only
// after every field is set, in the active scene (or under `parent`). A prefab file is read
// and compiled on its first use in a run; later copies are built from memory. A prefab that
// cannot be used gives null and one log line. For what is spawned at fire rate, see
// ObjectPool.
class Prefabs {
 public:
  static GameObject* Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr);
  // References inside the original's subtree point into the copy; others stay as they were.
  static GameObject* Clone(GameObject& original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent = nullptr);
  static GameObject* Clone(GameObject& original, Transform* parent = nullptr);
};

}  // namespace eng
