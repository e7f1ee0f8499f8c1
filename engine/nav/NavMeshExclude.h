#pragma once
#include "engine/core/Component.h"

namespace eng {

// Scenery that moves on its own, a vehicle on its road: its colliders, and those below it,
// are left out of the navigation mesh, which is cut once and would keep the hole where the
// vehicle stood when the level loaded.
class NavMeshExclude : public Component {
  ENG_COMPONENT(NavMeshExclude)
};

}  // namespace eng
