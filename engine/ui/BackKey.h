#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace eng {

// What the back key ("Cancel": Escape, the phone's back key, a pad's B) means on a panel or
// an overlay: a press of `button`, its back, close or no button, through the click a finger
// makes. Of all active and enabled back keys the top-most one (drawn last) takes the press,
// so an overlay closes before the panel under it; one press, one click.
//
//   {"type": "BackKey", "button": 42}
class BackKey : public Component {
  ENG_COMPONENT(BackKey)

 public:
  BackKey() = default;
  Button* button() const { return button_.get(); }
  void SetButton(Button* b) { button_ = b; }

  // Gives one "Cancel" press to the top-most back key; true when its button took the click.
  // A button that is hidden, covered or not interactable is not clicked, and no other is.
  static bool PressTopMost();

  void Visit(FieldVisitor& v) override;

 private:
  bool Press();

  Ref<Button> button_;
};

}  // namespace eng
