/*
 * Awake looks up the animator and the canvas group once; each late frame then maps the current
 * state and its progress to an alpha.
 */
#include "game/frontend/SplashFade.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

ENG_DEFINE_COMPONENT(SplashFade, eng::Component) {}

float SplashFade::AlphaFor(bool fadingOut, bool fadingIn, float t) {
  // Progress past the end holds the last value: 1.3 into "FadeOut" still gives 1.
  t = std::clamp(t, 0.0f, 1.0f);
  if (fadingOut) return t;
  if (fadingIn) return 1 - t;
  return 1;
}

void SplashFade::Awake() {
  animator_ = gameObject().GetComponent<eng::Animator>();
  group_ = gameObject().GetComponent<eng::CanvasGroup>();
}

void SplashFade::LateUpdate() {
  if (!animator_ || !group_) return;
  const std::string& state = animator_->currentStateName();
  group_->SetAlpha(AlphaFor(state == "FadeOut", state == "FadeIn", animator_->normalizedTime()));
}
