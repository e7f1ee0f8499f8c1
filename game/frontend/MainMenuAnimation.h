#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Animation;
}

// The menu backdrop's little scene: its clip "RobotIntocar" plays forward, and three seconds
// later backward from its end, and again, for as long as the menu is up.
class MainMenuAnimation : public eng::Component {
  ENG_COMPONENT(MainMenuAnimation)

 public:
  static constexpr const char* kClip = "RobotIntocar";
  static constexpr double kHoldSeconds = 3;  // real time between the turns

  eng::Ref<eng::Animation> Anim;

  void Start() override;
  eng::Routine PlayBackAndForth();
};
