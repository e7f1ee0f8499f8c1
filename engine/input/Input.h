#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Module.h"
#include "engine/input/InputDevice.h"

namespace eng {

class VirtualInput;

// Named buttons and axes as the game's scripts read them, plus one pointer for the UI.
//
// Edges are worked out once per frame, in the input phase, from what the devices reported
// since the frame before, and hold for the whole frame. A button changes state at most
// once per frame: a press and release that both land between two frames give a press edge
// (and a held button) this frame and the release edge next frame, so a tap is never lost.
// A button is held while any device holds it; an axis reads the device pushing hardest.
// Unknown names read as idle, quietly: they are read every frame.
class Input final : public Module {
 public:
  // Resolves a name to an id, once (in Awake). A name exists from the first time anyone
  // resolves or reports it, so an id can be taken before any device has used the name.
  static InputButton ButtonId(std::string_view name);
  static InputAxis AxisId(std::string_view name);

  static bool GetButton(InputButton button);
  static bool GetButtonDown(InputButton button);
  static bool GetButtonUp(InputButton button);
  // -1..1 for a stick or trigger; a motion (the mouse's, a track-pad's) may read more.
  static float GetAxis(InputAxis axis);
  // By name: one hash lookup per call. Scripts that read a name every frame resolve it once.
  static bool GetButton(std::string_view name) { return GetButton(FindButton(name, false)); }
  static bool GetButtonDown(std::string_view name) { return GetButtonDown(FindButton(name, false)); }
  static bool GetButtonUp(std::string_view name) { return GetButtonUp(FindButton(name, false)); }
  static float GetAxis(std::string_view name) { return GetAxis(FindAxis(name, false)); }

  // The primary pointer (mouse or first finger), in screen pixels.
  static Vector2 pointerPosition();
  static bool GetPointer();
  static bool GetPointerDown();
  static bool GetPointerUp();
  // Every pointer by number, 0 being the primary one: more fingers on the screen's controls
  // at once (the stick held while fire is down) are pointers 1 and up. Out of range reads idle.
  static constexpr int kMaxPointers = 10;
  static Vector2 pointerPosition(int pointer);
  static bool GetPointer(int pointer);
  static bool GetPointerDown(int pointer);
  static bool GetPointerUp(int pointer);

  // Whether this device has a touch screen, as the window found it or a finger showed: the
  // on-screen controls are drawn only then. False with no run going.
  static bool touchScreen();
  static void SetTouchScreen(bool present);

  // The device tests and the autopilot drive; always present.
  static VirtualInput& Virtual();
  // Window devices plug in here. Removing one releases whatever it held, next frame.
  static InputDevice* AddDevice(std::unique_ptr<InputDevice> device);
  static void RemoveDevice(InputDevice* device);

  explicit Input(Application& app);
  ~Input() override;
  void OnInput() override;

 private:
  static constexpr int kMaxDevices = 32;
  struct Button {
    uint32_t holders = 0;  // one bit per device
    bool held = false;
    int64_t downFrame = -1, upFrame = -1, changedFrame = -1, blockedFrame = -1;
  };
  struct Axis {
    std::array<float, kMaxDevices> byDevice{};
    float value = 0;
  };
  struct Tagged {
    InputEvent event;
    uint8_t device;
  };

  static InputButton FindButton(std::string_view name, bool create);
  static InputAxis FindAxis(std::string_view name, bool create);
  void Apply(const Tagged& t);
  // False when the button already changed this frame: the event waits for the next one.
  bool Toggle(Button& b, const Tagged& t, bool down);


  VirtualInput* virtual_ = nullptr;                     // devices_[0]
  std::vector<std::unique_ptr<InputDevice>> devices_;  // slot = device bit; null once removed
  std::unordered_map<std::string, uint16_t, StringHash, std::equal_to<>> buttonNames_, axisNames_;
  std::vector<Button> buttons_;
  std::vector<Axis> axes_;
  std::array<Button, kMaxPointers> pointers_{};
  std::array<Vector2, kMaxPointers> pointerPositions_{};
  int64_t frame_ = 0;
  bool touchScreen_ = false;
  std::vector<Tagged> pending_, deferred_;
  std::vector<InputEvent> polled_;
  bool saidBadAxisValue_ = false;
};

}  // namespace eng
