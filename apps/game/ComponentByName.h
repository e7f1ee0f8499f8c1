#pragma once
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The first component on `object` (or, with `below`, on it or an active descendant) whose
// class or a base of it is registered as `className`, as a T. The runner reads the rig's
// and the weapons' state the way the screen shows it, and takes nothing else of their code:
// found by registered name, it builds and runs whether or not those kits are linked in.
template <class T>
T* ComponentByName(const eng::GameObject& object, std::string_view className, bool below = false) {
  auto matches = [&](eng::Component* c) {
    for (const eng::ClassInfo* k = &c->classInfo(); k; k = k->base)
      if (k->name == className) return true;
    return false;
  };
  if (!below) {
    for (auto& c : object.components())
      if (matches(c.get())) return static_cast<T*>(c.get());
    return nullptr;
  }
  for (eng::Component* c : object.GetComponentsInChildren<eng::Component>())
    if (matches(c)) return static_cast<T*>(c);
  return nullptr;
}
