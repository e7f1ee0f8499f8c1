#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A push button. A click fires onClick: the scene file's bindings, then code's listeners.
// It needs a raycast target (an image or text on it or below it) to be hit at all.
class Button : public Selectable {
  ENG_COMPONENT(Button)

 public:
  Button() = default;
  UiEvent<>& onClick() { return onClick_; }

  void OnPointerClick(const Vector2& screenPoint) override;
  void Visit(FieldVisitor& v) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace eng
