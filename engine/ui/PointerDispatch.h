#pragma once
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/input/Input.h"

namespace eng {

class GameObject;
class Selectable;

// Turns the pointers of the input devices (mouse, touch, the virtual device) into UI
// events. A control is clicked when a pointer goes down and comes up on the same raycast
// target, the way a finger taps a button. The control a pointer goes down on (the one a click
// would go to) and every interactable control on its object are told of the press, of each
// move while held, and of the release: on lifting, on sliding off (unless the control captures
// the pointer) or when the control stops being interactable. Runs in the input phase, after
// the edges; every pointer is dispatched on its own, so two fingers hold two controls.
class PointerDispatch final : public Module {
 public:
  explicit PointerDispatch(Application& app);
  void OnInput() override;

 private:
  struct Press {
    Ref<GameObject> hit;      // the raycast target the pointer went down on, for the click
    Ref<GameObject> control;  // the object of the control it went down on
    std::vector<Ref<Selectable>> held;
    Vector2 last{0};
  };
  void Down(int pointer, Press& press);
  void Hold(int pointer, Press& press);
  void Up(int pointer, Press& press);

  std::array<Press, Input::kMaxPointers> presses_;
};

}  // namespace eng
