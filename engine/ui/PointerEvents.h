#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A control held rather than tapped (an on-screen fire or sprint button): onPointerDown when
// a pointer goes down on it, onPointerUp when that pointer lets go. A finger that slides off
// gets onPointerExit and then onPointerUp, and so does one held while the control stops being
// interactable, so a bound "...Down" always gets its "...Up". Each pointer holding it gets its
// own pair. Needs a raycast target, as a button does.
class PointerEvents : public Selectable {
  ENG_COMPONENT(PointerEvents)

 public:
  PointerEvents() = default;
  UiEvent<>& onPointerDown() { return onPointerDown_; }
  UiEvent<>& onPointerUp() { return onPointerUp_; }
  UiEvent<>& onPointerExit() { return onPointerExit_; }

  void OnPointerDown(int pointer, const Vector2& screenPoint) override;
  void OnPointerUp(int pointer, const Vector2& screenPoint, bool slidOff) override;
  void Visit(FieldVisitor& v) override;

 private:
  UiEvent<> onPointerDown_, onPointerUp_, onPointerExit_;
};

}  // namespace eng
