#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/window/InputDeviceMap.h"

namespace eng {

// What fingers on a touch screen mean to the game, knowing no device: the on-screen move
// stick on the left half, the look track-pad on the right half, and the on-screen buttons,
// which the UI's hit test decides (the caller says whether a finger came down on the UI).
//
// - A finger that lands on the UI is one of the UI's pointers until it lifts: the first is
//   pointer 0 (the one that clicks as the mouse does), more at once take the lowest free number
//   after it, so the thumb holds the on-screen stick while a finger holds fire.
// - A finger that lands on the left half holds the stick where it landed: "Joystick Move X/Y"
//   read its offset from there, full at kStickRadius (a share of the screen's height), screen
//   up positive, and centre when it lifts.
// - A finger on the right half drags the look track-pad: "Joystick Look X/Y" read each frame's
//   drag (in screen heights, times kLookPerScreen and the look scale, the stored
//   "slidervalue"), as mouse look does, unclamped, and fall back to 0 on a still frame.
//
// Points are normalised as SDL gives them: 0..1 across the screen, origin at the top left.
class TouchControls {
 public:
  static constexpr float kStickRadius = 0.12f;
  static constexpr float kLookPerScreen = 10.0f;

  // The drawable's pixels: the pointer is reported in them, bottom-left origin, and the
  // stick's offset is measured in screen heights, so it is round on any aspect.
  void SetScreen(int width, int height);
  void SetLookScale(float scale);
  float lookScale() const { return lookScale_; }
  // Up and down swapped on the look pad, as the player's invert-look setting asks.
  void SetInvertY(bool invert) { invertY_ = invert; }

  // Where a finger landed: on open screen (the stick's half or the pad's), on a control, or on
  // a control that also turns the view as the finger drags (a phone's fire button).
  enum class Landing : uint8_t { Open, Control, AimingControl };
  void Down(int64_t finger, Vector2 point, Landing landing, std::vector<NamedInputEvent>& out);
  void Down(int64_t finger, Vector2 point, bool onUi, std::vector<NamedInputEvent>& out) {
    Down(finger, point, onUi ? Landing::Control : Landing::Open, out);
  }
  void Move(int64_t finger, Vector2 point, std::vector<NamedInputEvent>& out);
  void Up(int64_t finger, Vector2 point, std::vector<NamedInputEvent>& out);
  // The track-pad's drag since the last frame, as this frame's look.
  void EndFrame(std::vector<NamedInputEvent>& out);
  // Focus lost: every finger lifts where no control is.
  void ReleaseAll(std::vector<NamedInputEvent>& out);

  Vector2 ToScreen(Vector2 point) const;

 private:
  enum class Role : uint8_t { Pointer, Stick, Pad };
  struct Finger {
    int64_t id;
    Role role;
    Vector2 origin, last;
    uint16_t pointer = 0;  // Pointer: which of the UI's pointers
    bool aims = false;     // Pointer: its drag turns the view as well
  };
  Finger* Find(int64_t id);
  void Stick(Vector2 value, std::vector<NamedInputEvent>& out);
  void Release(const Finger& f, Vector2 point, std::vector<NamedInputEvent>& out);

  std::vector<Finger> fingers_;
  Vector2 screen_{1280, 720};
  float lookScale_ = 1;
  bool invertY_ = false;
  Vector2 stick_{0}, drag_{0}, lastLook_{0};
};

}  // namespace eng
