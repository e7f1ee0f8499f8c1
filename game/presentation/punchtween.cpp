#include "game/presentation/punchtween.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

ENG_DEFINE_COMPONENT(punchtween, eng::Component) {}

namespace {
constexpr const char* kId = "punchtween";
}

void punchtween::OnEnable() {
  rest_ = transform().localScale();
  punching_ = true;
  eng::TweenHandle h = eng::Tween::PunchScale(gameObject(), {1.2f, 1.2f, 0}, 1);
  h.SetIgnoreTimeScale().SetId(kId).SetOnCompleteMessage(gameObject(), "tweenComplete");
  if (loopType != eng::LoopType::None) h.SetLoop(loopType);
}

// A punch cut short by a switch-off must not leave the button swollen for the next show.
void punchtween::OnDisable() {
  if (!punching_) return;
  punching_ = false;
  eng::Tween::Kill(gameObject(), kId);
  transform().SetLocalScale(rest_);
}
