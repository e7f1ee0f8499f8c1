/*
 * Registers the picked gun index with StartValues during static initialisation.
 */
#include "game/shared/GunSelection.h"

#include "game/shared/StartValues.h"

static const bool resetGunSelection = StartValues::Keep(GunSelection::activeObjectIdx);
