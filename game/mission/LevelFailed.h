#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

// The failure panel: kills, time and no earnings, its rows sliding in, then restart and home.
class LevelFailed : public eng::Component {
  ENG_COMPONENT(LevelFailed)

 public:
  eng::Ref<eng::GameObject> Skull;
  eng::Ref<eng::Text> killzombiesTitle, killzombies, TimeTitle, TimeText, EarningTextTitle, EarningText;
  eng::Ref<eng::GameObject> Restart, Home;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  eng::Routine Animatebutton();
};
