/*
 * A scale above zero makes either key hold the game; at zero, the menu key yields to a pause.
 */
#include "kit/fps/PauseKeys.h"

float PauseKeys::ToggleMenu(float scale) {
  menuShown = !menuShown;
  if (scale > 0) {
    if (!paused) menuScale = scale;
    return 0;
  }
  return paused ? 0 : menuScale;
}

float PauseKeys::TogglePause(float scale) {
  if (scale > 0) {
    pauseScale = scale;
    paused = true;
    return 0;
  }
  paused = false;
  return pauseScale;
}
