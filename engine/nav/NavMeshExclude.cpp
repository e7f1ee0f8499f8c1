/*
 * Defines a marker without data: IsStaticGeometry tests just for its presence.
 */
#include "engine/nav/NavMeshExclude.h"

namespace eng {

ENG_DEFINE_COMPONENT(NavMeshExclude, Component) {}

}  // namespace eng
