#pragma once
#include "engine/core/Component.h"

// The simple start-up splash: the main menu two seconds after its first frame.
class Splash : public eng::Component {
  ENG_COMPONENT(Splash)

 public:
  void Start() override;
  void LoadMainMenu();
};
