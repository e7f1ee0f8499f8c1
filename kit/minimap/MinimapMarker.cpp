/*
 * Defines the marker component; its fields and behaviour are inline in the header.
 */
#include "kit/minimap/MinimapMarker.h"

ENG_DEFINE_COMPONENT(MinimapMarker, eng::Component) {}
