#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

// Turns a splash image's animator state into how much of it shows, through the canvas
// group on the same object: "FadeOut" lifts the black off the image (it comes into view),
// "FadeIn" brings the black back over it, any other state shows it whole.
class SplashFade : public eng::Component {
  ENG_COMPONENT(SplashFade)

 public:
  void Awake() override;
  void LateUpdate() override;
  // How much shows for a state `t` of its length in.
  static float AlphaFor(bool fadingOut, bool fadingIn, float t);

 private:
  eng::Ref<eng::Animator> animator_;
  eng::Ref<eng::CanvasGroup> group_;
};
