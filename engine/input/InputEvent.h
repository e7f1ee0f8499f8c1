#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

// A button or an axis name resolved once (Input::ButtonId / Input::AxisId) so that reading
// it every frame costs an array index. A default-made id names nothing and reads as idle.
struct InputButton {
  uint16_t index = kNone;
  static constexpr uint16_t kNone = 0xFFFF;
  explicit operator bool() const { return index != kNone; }
};

struct InputAxis {
  uint16_t index = kNone;
  static constexpr uint16_t kNone = 0xFFFF;
  explicit operator bool() const { return index != kNone; }
};

// One thing a device saw, handed to Input in the order it happened.
struct InputEvent {
  enum class Kind : uint8_t { ButtonDown, ButtonUp, Axis, PointerDown, PointerUp, PointerMove };
  Kind kind = Kind::ButtonDown;
  uint16_t index = 0;  // the button or axis; Pointer*: which pointer (0 the primary, others fingers)
  float value = 0;     // Axis: the new value
  Vector2 point{0};    // Pointer*: screen position in pixels
  // Axis: a motion since the last frame (the mouse, a track-pad), read as it is. Sticks and
  // triggers are positions and read within -1..1; a fast flick of the mouse is worth more.
  bool delta = false;

  static InputEvent Down(InputButton b) { return {Kind::ButtonDown, b.index, 0, Vector2(0)}; }
  static InputEvent Up(InputButton b) { return {Kind::ButtonUp, b.index, 0, Vector2(0)}; }
  static InputEvent Axis(InputAxis a, float v) { return {Kind::Axis, a.index, v, Vector2(0)}; }
  static InputEvent Delta(InputAxis a, float v) { return {Kind::Axis, a.index, v, Vector2(0), true}; }
  static InputEvent Pointer(Kind k, Vector2 p, uint16_t pointer = 0) { return {k, pointer, 0, p}; }
};

}  // namespace eng
