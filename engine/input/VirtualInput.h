#pragma once
#include <string_view>
#include <vector>

#include "engine/input/InputDevice.h"

namespace eng {

// The input device that tests, the autopilot and on-screen controls drive by name. What
// it is told between two frames reaches the game in the next input phase, in order.
//
//   Input::Virtual().Tap("Fire");       // a press edge next frame, the release the one after
//   Input::Virtual().SetAxis("Horizontal", -1);
class VirtualInput final : public InputDevice {
 public:
  void Press(std::string_view button);
  void Release(std::string_view button);
  // A press and a release in one go, as a quick tap between two frames.
  void Tap(std::string_view button);
  // Stays at the value until set again, like a stick held over.
  void SetAxis(std::string_view axis, float value);
  // A motion since the last frame, as a mouse or a finger on the look pad makes it: read
  // whole, not held within -1..1. It stays until set again.
  void SetMotion(std::string_view axis, float value);

  void Press(InputButton button);
  void Release(InputButton button);
  void Tap(InputButton button);
  void SetAxis(InputAxis axis, float value);
  void SetMotion(InputAxis axis, float value);

  void PointerDown(Vector2 point);
  void PointerMove(Vector2 point);
  void PointerUp(Vector2 point);
  // Down and up at one point, between two frames.
  void Click(Vector2 point);
  // Another finger (1 and up; 0 is the pointer above), for more than one control at once.
  void PointerDown(int pointer, Vector2 point);
  void PointerMove(int pointer, Vector2 point);
  void PointerUp(int pointer, Vector2 point);

  // Lets go of every button and the pointer and centres every axis this device moved.
  void ReleaseAll();

  void Poll(std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> queued_;
  std::vector<bool> held_;          // by button index, as this device last reported
  std::vector<uint16_t> movedAxes_;
  void Pointer(InputEvent::Kind kind, int pointer, Vector2 point);

  std::vector<bool> pointerHeld_;  // by pointer, as this device last reported
  std::vector<Vector2> pointers_;
};

}  // namespace eng
