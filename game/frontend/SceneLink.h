#pragma once
#include <string>

#include "engine/core/Component.h"

// A button's way to another screen: loads the scene it names (a HOME button's "LobbyScene").
class SceneLink : public eng::Component {
  ENG_COMPONENT(SceneLink)

 public:
  std::string scene;

  void Visit(eng::FieldVisitor& v) override;
  // Loads `scene`; an empty name is said in the log and nothing loads.
  void Load();
  // Loads the scene the button names in its binding.
  void LoadScene(std::string name);
};
