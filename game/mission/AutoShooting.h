#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The automatic-fire switch panel: the green button shows it on, the red one off.
class AutoShooting : public eng::Component {
  ENG_COMPONENT(AutoShooting)

 public:
  eng::Ref<eng::GameObject> GreenButton, RedButton;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;

  void AutoShootingOn();
  void AutoShootingOff();

 private:
  void Refresh();
};
