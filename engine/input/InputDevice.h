#pragma once
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

// A source of input: the virtual device of tests and the autopilot, and in the window
// build the keyboard, mouse, game-pad and touch screen. Devices only report what
// happened; Input turns that into held state and edges once per frame, so every device
// feeds the same names with the same rules.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Appends everything seen since the last call, oldest first. Called once per frame in
  // the input phase.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
