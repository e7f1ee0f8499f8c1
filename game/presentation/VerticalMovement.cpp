/*
 * Registers the component; AxisTween does the work on its place.
 */
#include "game/presentation/VerticalMovement.h"

ENG_DEFINE_COMPONENT(VerticalMovement, AxisTween) {}
