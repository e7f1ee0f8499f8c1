#pragma once
#include "engine/core/Component.h"

// In the lobby: puts the game's clock back to running and shows MAX's banner; the first
// time the lobby opens before the ad controllers exist, brings them into being.
class MainMenuadloader : public eng::Component {
  ENG_COMPONENT(MainMenuadloader)

 public:
  void OnEnable() override;
};
