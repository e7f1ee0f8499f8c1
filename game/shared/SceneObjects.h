#pragma once
#include <vector>

#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

// Switching the objects a scene hands a script, any of which the scene may leave unset.
class SceneObjects {
 public:
  static void Switch(const eng::Ref<eng::GameObject>& object, bool on);
  static void SwitchAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool on);
};
