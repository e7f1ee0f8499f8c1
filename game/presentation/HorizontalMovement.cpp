/*
 * Registers the component; AxisTween does the work on its place.
 */
#include "game/presentation/HorizontalMovement.h"

ENG_DEFINE_COMPONENT(HorizontalMovement, AxisTween) {}
