#include "game/shared/GunSelection.h"

#include "engine/core/Statics.h"

static const bool resetGunSelection = eng::Statics::OnReset([] {
  GunSelection::activeObjectIdx = 0;
});
