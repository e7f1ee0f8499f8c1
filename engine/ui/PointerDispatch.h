#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Module.h"

namespace eng {

class GameObject;

// Turns the pointer of the input devices (mouse, touch, the virtual device) into UI
// clicks: a control is clicked when the pointer goes down and comes up on the same raycast
// target, the way a finger taps a button. Runs in the input phase, after the edges.
class PointerDispatch final : public Module {
 public:
  explicit PointerDispatch(Application& app);
  void OnInput() override;

 private:
  Ref<GameObject> pressed_;
};

}  // namespace eng
