#pragma once
#include "engine/core/Component.h"

// On the lobby: offers the star panel when the player comes home having won a campaign level
// since they last stood here in this run — the moment a player is most likely to rate well.
// The first lobby of a run only takes note of where the campaign stands.
class RateUsInvite : public eng::Component {
  ENG_COMPONENT(RateUsInvite)

 public:
  // The campaign progress the lobby last saw in this run; -1 before the first visit.
  static inline int seenProgress = -1;

  void Start() override;
};
