#pragma once
#include "engine/core/Component.h"

// The way back from the loadout to the main menu: the menu opens on its mode choice.
class HubReturn : public eng::Component {
  ENG_COMPONENT(HubReturn)

 public:
  void Start() override;

  static constexpr const char* kMenuScene = "LobbyScene";
};
