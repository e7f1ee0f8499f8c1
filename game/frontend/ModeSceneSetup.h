#pragma once
#include <string>

#include "engine/core/Component.h"

// The level-mode menu's gameplay scenes play by arcade rules on the first map: "level" plays
// the level chosen in the menu ("Selected_level", 1 to 24, as level 0 to 23 of map 0),
// "versus" plays the map's first level against the groups the versus set-up switches on.
// It must be on an object that is active when the scene loads, so that it sets the mode
// before the scene's controllers start.
class ModeSceneSetup : public eng::Component {
  ENG_COMPONENT(ModeSceneSetup)

 public:
  std::string mode = "level";

  void Awake() override;
  void Visit(eng::FieldVisitor& v) override;
  // The arcade level index a stored choice plays.
  static int LevelFor(int selected);
};
