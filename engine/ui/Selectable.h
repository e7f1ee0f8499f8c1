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

  void Visit(FieldVisitor& v) override;

 protected:
  Selectable() = default;

 private:
  bool interactable_ = true;
};

}  // namespace eng
