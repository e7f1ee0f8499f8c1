#include "game/shared/MissionEvents.h"

namespace {

// A program without the actors: no runner counts kills and no vehicle hears shots.
class NoActors final : public MissionEvents {
 public:
  std::optional<Tally> Kills() const override { return std::nullopt; }
  void PlayerArmed(WeaponSet& /*weapons*/) override {}
};

}  // namespace

MissionEvents& MissionEvents::Get() {
  static NoActors none;
  return installed_ ? *installed_ : none;
}

void MissionEvents::Install(MissionEvents* events) { installed_ = events; }
