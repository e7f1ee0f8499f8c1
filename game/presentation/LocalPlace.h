#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class GameObject;
}

// Where an object sits in its parent, as the presentation tweens move it: an interface
// element by its anchored position (its layout would put a moved transform back), any
// other object by its local position.
class LocalPlace {
 public:
  static eng::Vector3 Get(const eng::GameObject& o);
  static void Set(eng::GameObject& o, const eng::Vector3& place);
  static eng::TweenHandle MoveTo(eng::GameObject& o, const eng::Vector3& place, float seconds);
};
