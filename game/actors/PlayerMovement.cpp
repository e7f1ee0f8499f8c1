/*
 * Turns two axis values into a flat step: 1 at speed 5 for 0.02 s gives 0.1.
 */
#include "game/actors/PlayerMovement.h"

eng::Vector3 PlayerMovement::Step(float horizontal, float vertical, float seconds) const {
  return {horizontal * speed * seconds, 0, vertical * speed * seconds};
}
