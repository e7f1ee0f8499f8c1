#pragma once
#include "engine/core/Component.h"

namespace eng {

// A control the pointer can operate (button, slider, dropdown). Clicks reach it through
// UI::Click, and only while it is interactable.
class Selectable : public Component {
  ENG_COMPONENT(Selectable)

 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, active and enabled, and not inside a canvas group that locks it.
  bool IsInteractable() const;

  // A press at `screenPoint` that the hit test gave to this control.
  virtual void OnPointerClick(const Vector2& /*screenPoint*/) {}

  // A pointer (0 the primary, others more fingers) went down on this control, moved while
  // held, or let go of it. It lets go by lifting, by sliding off (`slidOff`; a control that
  // captures the pointer, like a stick, keeps it wherever it goes until it lifts), or when the
  // control stops being interactable, so whatever a press holds is always released.
  virtual void OnPointerDown(int /*pointer*/, const Vector2& /*screenPoint*/) {}
  virtual void OnPointerDrag(int /*pointer*/, const Vector2& /*screenPoint*/) {}
  virtual void OnPointerUp(int /*pointer*/, const Vector2& /*screenPoint*/, bool /*slidOff*/) {}
  virtual bool capturesPointer() const { return false; }
  // A finger holding this control also turns the view as it drags (a phone's fire button).
  virtual bool aimsWhileHeld() const { return false; }

  void Visit(FieldVisitor& v) override;

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
};

}  // namespace eng
