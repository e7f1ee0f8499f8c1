#pragma once
#include "game/shared/MissionEvents.h"

// The mission flow's questions as the level's actors answer them: the kill tally comes from
// the objectives (campaign and survival) or the arcade spawner, and the player's shots are
// passed on to the enemy jeeps. Installed when the game starts.
class ActorEvents final : public MissionEvents {
 public:
  std::optional<Tally> Kills() const override;
  void PlayerArmed(WeaponSet& weapons) override;
};
