#pragma once
#include "engine/core/Component.h"

// Replays its object's "rotate" and "shake" tweens from the start each time the object is
// switched on (a muzzle flash that spins and shakes anew with every burst).
class Fr_Mz_Manager : public eng::Component {
  ENG_COMPONENT(Fr_Mz_Manager)

 public:
  void OnEnable() override;
};
