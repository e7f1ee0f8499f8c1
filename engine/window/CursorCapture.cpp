#include "engine/window/CursorCapture.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFocus.h"

namespace eng {

// One rule for what a panel is: the keys' focus shows over the same panels.
bool CursorCapture::PanelUp() { return UiFocus::PanelUp(); }

bool CursorCapture::Wanted(bool worldInView) {
  if (!worldInView || !Application::TryCurrent()) return false;
  static const InputButton freeCursor = Input::ButtonId(kFreeCursor);
  return Time::timeScale() > 0 && !PanelUp() && !Input::GetButton(freeCursor);
}

}  // namespace eng
