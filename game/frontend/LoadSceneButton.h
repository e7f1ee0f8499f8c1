#pragma once
#include <string>

#include "engine/core/Component.h"

// A button's way to another scene by name (home, the level-mode menus): bind its click to "Load".
class LoadSceneButton : public eng::Component {
  ENG_COMPONENT(LoadSceneButton)

 public:
  std::string scene;

  void Load();
  void Visit(eng::FieldVisitor& v) override;
};
