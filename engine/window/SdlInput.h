#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputDevice.h"

namespace eng {

// The window's keyboard, mouse, game-pads and touch screen as one input device. It watches SDL's events
// as the window polls them, so the window loop needs no change to feed it; game-pads are
// opened as they are plugged in and let go of when pulled out. Fingers work the on-screen
// controls (TouchControls): the move stick, the look pad and, through the UI's hit test, the
// on-screen buttons.
//
//   SdlInput* devices = SdlInput::Plug(dataDir + "/keys.json");  // once Input exists
class SdlInput final : public InputDevice {
 public:
  // Made and handed to Input, which owns it from then on. When SDL's game-controller layer
  // does not start, one log line says so and the keyboard and mouse still play.
  static SdlInput* Plug(const std::string& keysPath);
  ~SdlInput() override;

  void Poll(std::vector<InputEvent>& out) override;
  // In play the cursor is hidden and held in the window, and only its motion counts (the
  // UI's pointer stays at the screen's centre); over a panel it is free to point at buttons.
  // CursorCapture::Wanted says which, frame by frame.
  void SetCursorCaptured(bool captured);
  bool cursorCaptured() const;

  struct State;

 private:
  SdlInput();
  std::unique_ptr<State> s_;
};

}  // namespace eng
