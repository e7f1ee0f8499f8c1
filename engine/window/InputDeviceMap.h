#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A game-pad's buttons and axes, in the game-controller layout (the order SDL numbers them).
enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class MouseButton : uint8_t { Left, Middle, Right, X1, X2, Count };

// One thing a named input did, as the game's scripts read it.
struct NamedInputEvent {
  enum class Kind : uint8_t { Down, Up, Axis, PointerDown, PointerUp, PointerMove };
  Kind kind = Kind::Down;
  std::string name;  // Down, Up, Axis
  float value = 0;   // Axis
  Vector2 point{0};  // Pointer*: screen pixels, origin at the bottom-left corner
  bool delta = false;  // Axis: this frame's motion (mouse look, wheel), not clamped to -1..1
  uint16_t pointer = 0;  // Pointer*: which of the UI's pointers (0 the mouse or first finger)
  bool operator==(const NamedInputEvent&) const = default;
};

// What the window's keyboard, mouse and game-pads mean to the game: each source (a key by
// its name, "Mouse Left", "Pad A") is bound to named buttons; sticks, triggers, the d-pad
// and the mouse's motion feed named axes. Knows no window library, so the whole mapping is
// tested without a device.
//
// An input held through two sources (W and Up both "Forward") stays held until both let go.
class InputDeviceMap {
 public:
  struct Binding {
    std::string_view source, input;
  };
  // The bindings the game starts with, and that keys.json overrides input by input.
  static const std::vector<Binding>& Defaults();
  static std::string_view SourceName(MouseButton b);
  static std::string_view SourceName(PadButton b);

  InputDeviceMap();

  // Replaces the bindings of every input the text names (an object of input name → a source
  // name or a list of them) and, when given, "mouseLook" (axis units per pixel). Text that is
  // not such a file changes nothing and says why in `problem`. `knownKey` tells key names.
  bool LoadBindings(std::string_view text, const std::function<bool(std::string_view)>& knownKey,
                    std::string& problem);
  // The key file in the data folder: absent, the defaults stand quietly; unreadable or
  // malformed, one log line says why and the defaults stand.
  void LoadFile(const std::string& path, const std::function<bool(std::string_view)>& knownKey);
  // The sources now bound to `input`, in binding order.
  std::vector<std::string> SourcesOf(std::string_view input) const;
  // Whether `name` is a mouse or pad button's name, or a key `knownKey` knows.
  static bool IsSource(std::string_view name, const std::function<bool(std::string_view)>& knownKey);

  // The player's rebinding: `input` is now worked by exactly `sources`. An input held through a
  // source it loses lets go at the end of the frame, so nothing stays stuck down.
  void Bind(std::string_view input, const std::vector<std::string>& sources);
  // Every input back on its default keys; the look settings stay.
  void RestoreDefaultKeys();
  // Keys, look per pixel and the player's look settings as at start, before any key file.
  void Reset();

  // Waiting for a key to bind: the next key, mouse button or pad button pressed (not the
  // d-pad, which keeps moving the focus) is kept for TakeCaptured and reaches no input, nor
  // does its release, so the key that answers a "press a key" question presses nothing else.
  void BeginCapture();
  void CancelCapture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  // The source pressed while capturing, once; empty while none was.
  std::optional<std::string> TakeCaptured();

  // The player's look settings: mouse look is `mouseLook` per pixel times `scale` (clamped to
  // kMinLookScale..kMaxLookScale), and inverted, up and down swap on the mouse and the pad's
  // look stick.
  void SetLookScale(float scale);
  float lookScale() const { return lookScale_; }
  void SetInvertY(bool invert) { invertY_ = invert; }
  bool invertY() const { return invertY_; }

  void Key(std::string_view keyName, bool down, std::vector<NamedInputEvent>& out);
  void Mouse(MouseButton b, bool down, Vector2 windowPoint, std::vector<NamedInputEvent>& out);
  void MouseMove(Vector2 windowPoint, Vector2 motion, std::vector<NamedInputEvent>& out);
  void MouseWheel(float notches);
  void Pad(int pad, PadButton b, bool down, std::vector<NamedInputEvent>& out);
  void Pad(int pad, PadAxis a, int16_t raw, std::vector<NamedInputEvent>& out);
  // A pad unplugged: everything it held lets go, every axis it moved centres.
  void PadRemoved(int pad, std::vector<NamedInputEvent>& out);
  // The window lost focus, so the releases go elsewhere: everything held lets go now. The
  // pointer lifts off the screen, where no control is, so nothing under it is clicked.
  void ReleaseAll(std::vector<NamedInputEvent>& out);
  // The mouse's motion and wheel since the last frame, as this frame's axis values.
  void EndFrame(std::vector<NamedInputEvent>& out);

  // Window points are in the window's units, top-left origin; the screen the UI hit-tests is
  // the drawable's pixels (more of them on a high-density screen), bottom-left origin.
  void SetScreen(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  Vector2 ToScreen(Vector2 windowPoint) const;
  float mouseLook() const { return mouseLook_; }

  static constexpr float kDefaultMouseLook = 0.05f;  // a tenth of the screen a frame reads as 1
  static constexpr float kWheelPerNotch = 0.1f;
  static constexpr float kMinLookScale = 0.1f, kMaxLookScale = 5.0f;

 private:
  struct PadState {
    std::array<bool, static_cast<size_t>(PadButton::Count)> held{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
    float dpadX = 0, dpadY = 0;
  };
  void Source(const std::string& source, bool down, std::vector<NamedInputEvent>& out);
  // True when the press was taken for a capture, or the release is of a press that was.
  bool Captures(const std::string& source, bool down);
  void Dpad(PadState& pad, std::vector<NamedInputEvent>& out);

  std::multimap<std::string, std::string, std::less<>> bindings_;  // source → input
  std::map<std::string, int, std::less<>> holders_;                // input → sources holding it
  std::map<std::string, bool, std::less<>> sourceHeld_;
  std::map<int, PadState> pads_;
  float mouseLook_ = kDefaultMouseLook;
  float lookScale_ = 1;
  bool invertY_ = false;
  bool capturing_ = false;
  std::optional<std::string> captured_;
  std::set<std::string, std::less<>> swallowed_;  // pressed for a capture, release not yet seen
  std::vector<std::string> letGo_;                // inputs to release at the end of the frame
  Vector2 motion_{0}, lastLook_{0};
  float wheel_ = 0, lastWheel_ = 0;
  Vector2 windowSize_{1280, 720}, drawableSize_{1280, 720};
};

}  // namespace eng
