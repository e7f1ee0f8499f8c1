#pragma once
#include "engine/ui/UiFocus.h"

namespace eng {

// When the window holds the cursor (hidden, only its motion counting, as mouse look wants)
// and when it lets it go to point at things. The rule, one for every scene:
//
//   held while a camera shows the world, the game's clock runs (time scale above 0) and
//   no panel is up; free on a menu screen with no view of the world, while paused, or
//   while a panel is up.
//
// A panel is a raycast target covering at least a quarter of the screen with an
// interactable control on it or under it: the pause, mission, victory and defeat panels and
// every menu screen. The heads-up display's own buttons (pause, dog orders, the look slider)
// are small and do not free it: holding "Free Cursor" (Left Alt) lets the mouse reach them.
class CursorCapture {
 public:
  static constexpr float kPanelCoverage = UiFocus::kPanelCoverage;  // of the screen's area
  static constexpr const char* kFreeCursor = "Free Cursor";  // held: the cursor is free in play

  // Reads the UI and the clock of the running application; false with none running.
  // `worldInView`: a camera drew the world last frame (the draw list knows).
  static bool Wanted(bool worldInView);
  static bool PanelUp();
};

}  // namespace eng
