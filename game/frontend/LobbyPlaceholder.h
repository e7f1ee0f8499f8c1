#pragma once
#include "engine/core/Component.h"

// Stands in for the main menu until it is built: one button per play mode, each entering
// the mode the way the level screens will (highest unlocked level, the mode's scene), and
// one for the tutorial.
class LobbyPlaceholder : public eng::Component {
  ENG_COMPONENT(LobbyPlaceholder)

 public:
  void PlayCampaign();
  void PlaySurvival();
  void PlayArcade();
  void PlayTutorial();
};
