#pragma once

// The kit menu and pause keys: each holds the game (time scale 0) and gives back the scale
// it found, so a key pressed in bullet time returns to bullet time. The menu shown over a
// pause leaves the game held when it closes.
class PauseKeys {
 public:
  bool menuShown = false, paused = false;
  float menuScale = 1, pauseScale = 1;  // the scales the keys found

  // Each returns the time scale to set.
  float ToggleMenu(float timeScale);
  float TogglePause(float timeScale);
};
