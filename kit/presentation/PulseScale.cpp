/*
 * Starts an endless scale tween on enable and undoes it on disable, with rest_ carrying the
 * original scale between the two.
 */
#include "kit/presentation/PulseScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

ENG_DEFINE_COMPONENT(PulseScale, eng::Component) {}

void PulseScale::OnEnable() {
  rest_ = transform().localScale();
  pulsing_ = true;
  eng::Tween::Scale(gameObject(), rest_ * scale, period)
      .SetEase(eng::Ease::InOutSine)
      .SetLoop(eng::LoopType::PingPong)
      .SetIgnoreTimeScale(true);
}

void PulseScale::OnDisable() {
  if (!pulsing_) return;
  pulsing_ = false;
  // The tween must end before the rest scale returns, or its next step would overwrite it.
  eng::Tween::CancelAll(gameObject());
  transform().SetLocalScale(rest_);
}
