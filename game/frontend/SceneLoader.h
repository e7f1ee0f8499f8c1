#pragma once
#include <string>

#include "engine/core/Component.h"

// A menu button's way to another screen that is a scene of its own (the garage, the tutorial,
// the level-mode menus): loads it by name, asynchronously, saying so. A name the build list
// lacks is said and nothing happens, so the menu stays usable.
class SceneLoader : public eng::Component {
  ENG_COMPONENT(SceneLoader)

 public:
  void Load(std::string scene);
};
