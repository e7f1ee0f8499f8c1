#pragma once
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/ui/Selectable.h"

// An on-screen stick: while a finger is down on its image, the axes `xAxis` and `yAxis` read
// the finger's offset from the image's centre, full (1) at its radius (half its smaller side)
// and held at full beyond, up and right positive. The finger keeps the stick wherever it
// slides until it lifts; then, or when the stick is switched off, both axes go back to 0.
// One finger works it at a time. The dead zone is the reader's business.
class TouchStick : public eng::Selectable {
  ENG_COMPONENT(TouchStick)

 public:
  std::string xAxis = "Joystick Move X";
  std::string yAxis = "Joystick Move Y";

  eng::Vector2 value() const { return value_; }

  void Start() override;
  void OnDisable() override;
  void OnPointerDown(int pointer, const eng::Vector2& screenPoint) override;
  void OnPointerDrag(int pointer, const eng::Vector2& screenPoint) override;
  void OnPointerUp(int pointer, const eng::Vector2& screenPoint, bool slidOff) override;
  bool capturesPointer() const override { return true; }
  void Visit(eng::FieldVisitor& v) override;

 private:
  void Set(eng::Vector2 value);

  eng::InputAxis x_, y_;
  int pointer_ = -1;  // the finger working it, -1 for none
  eng::Vector2 value_{0};
};
