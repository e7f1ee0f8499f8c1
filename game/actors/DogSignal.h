#pragma once
#include "kit/combat/ReachReport.h"

// What the kits say of enemies' reach, kept where the send-dog button reads it:
// "DogBtnValue" is 5 from the moment an enemy has the player in reach, 0 from the moment one
// no longer has or a body is cleared. The listener is installed when the game starts.
class DogSignal {
 public:
  static constexpr int kInReach = 5;
  static void Heard(ReachReport::Event event);
  static void Install();
};
