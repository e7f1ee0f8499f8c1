/*
 * Registers the component; AxisTween moves its place, not its angles.
 */
#include "game/presentation/VerticalRotation.h"

ENG_DEFINE_COMPONENT(VerticalRotation, AxisTween) {}
