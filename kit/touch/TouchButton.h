#pragma once
#include <cstdint>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/ui/Selectable.h"

// An on-screen button that holds the named input `buttonName` ("Fire", "Jump", "Zoom") for
// as long as a finger is down on it, as a key would: scripts read it with Input::GetButton and
// its press and release edges. It lets go when the last finger lifts or slides off, and when
// the button is switched off or stops being interactable. Needs a raycast target (its image).
class TouchButton : public eng::Selectable {
  ENG_COMPONENT(TouchButton)

 public:
  std::string buttonName;
  // The finger holding it also turns the view as it drags, and keeps it held wherever it goes
  // until it lifts: the fire button, so a thumb can shoot and aim at once.
  bool aimWhileHeld = false;
  float pressedAlpha = 0.35f;  // the image's opacity while a finger holds it

  bool held() const { return pointers_ != 0; }

  void Start() override;
  void OnDisable() override;
  void OnPointerDown(int pointer, const eng::Vector2& screenPoint) override;
  void OnPointerUp(int pointer, const eng::Vector2& screenPoint, bool slidOff) override;
  void Visit(eng::FieldVisitor& v) override;
  bool capturesPointer() const override { return aimWhileHeld; }
  bool aimsWhileHeld() const override { return aimWhileHeld; }

 private:
  void ShowPressed(bool pressed);
  float restAlpha_ = -1;  // the image's own opacity, while pressed
  eng::InputButton button_;
  uint32_t pointers_ = 0;  // one bit per pointer holding it
};
