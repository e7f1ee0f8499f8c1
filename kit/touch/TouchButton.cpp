/*
 * Turns the fingers on the button into a single hold on TouchInput. Start resolves the name to a
 * button id, then OnPointerDown and OnPointerUp keep one bit per finger in pointers_. Going from
 * no bits to some takes the hold and raises the image's opacity; going back to none undoes both.
 */
#include "kit/touch/TouchButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "kit/touch/TouchInput.h"

ENG_DEFINE_COMPONENT(TouchButton, eng::Selectable) {}

void TouchButton::Visit(eng::FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("buttonName", buttonName);
  v.Field("aimWhileHeld", aimWhileHeld);
  v.Field("pressedAlpha", pressedAlpha);
}

void TouchButton::ShowPressed(bool pressed) {
  auto* image = gameObject().GetComponent<eng::Image>();
  if (!image) return;
  eng::Color c = image->color();
  // A negative restAlpha_ means not pressed, so a repeated call cannot save the raised opacity as
  // the resting one. At the default 0.35, a resting 0.1 is raised and later restored, while 0.8
  // stays as it is.
  if (pressed && restAlpha_ < 0) {
    restAlpha_ = c.a;
    c.a = std::max(c.a, pressedAlpha);
  } else if (!pressed && restAlpha_ >= 0) {
    c.a = restAlpha_;
    restAlpha_ = -1;
  } else {
    return;
  }
  image->SetColor(c);
}

void TouchButton::Start() {
  if (buttonName.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "touch button '", gameObject().name(),
                   "' names no input; it does nothing");
    return;
  }
  button_ = eng::Input::ButtonId(buttonName);
}

void TouchButton::OnPointerDown(int pointer, const eng::Vector2&) {
  if (!button_ || pointer < 0 || pointer >= 32) return;
  if (pointers_ == 0) {
    TouchInput::Hold(button_);
    ShowPressed(true);
  }
  pointers_ |= 1u << pointer;
}

void TouchButton::OnPointerUp(int pointer, const eng::Vector2&, bool) {
  if (pointer < 0 || pointer >= 32 || !(pointers_ & (1u << pointer))) return;
  pointers_ &= ~(1u << pointer);
  if (pointers_ == 0) {
    TouchInput::Release(button_);
    ShowPressed(false);
  }
}

void TouchButton::OnDisable() {
  // TouchInput counts holds per button, so one left behind here would keep the input down.
  if (pointers_ != 0) TouchInput::Release(button_);
  pointers_ = 0;
  ShowPressed(false);
}
