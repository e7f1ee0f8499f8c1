/*
 * Registers the component; AxisTween does the work on its angles.
 */
#include "game/presentation/HorizontalRotation.h"

ENG_DEFINE_COMPONENT(HorizontalRotation, AxisTween) {}
