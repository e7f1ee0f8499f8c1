#pragma once
#include "engine/input/InputEvent.h"

// The on-screen controls' own input device, plugged into the running application's input the
// first time a control uses it. A button held by two controls at once (two "Fire" buttons)
// stays held until both let go. Releasing what was never held does nothing.
class TouchInput {
 public:
  static void Hold(eng::InputButton button);
  static void Release(eng::InputButton button);
  static void SetAxis(eng::InputAxis axis, float value);
};
