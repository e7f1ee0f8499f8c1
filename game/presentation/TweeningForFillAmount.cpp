/*
 * Drives an image's fill through a helper object's position. OnEnable resets the helper and starts
 * its tween, Update copies its x to the fill, and OnDisable kills the tween and resets the helper.
 * Without an image or helper, nothing is animated.
 */
#include "game/presentation/TweeningForFillAmount.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

ENG_DEFINE_COMPONENT(TweeningForFillAmount, eng::Component) {}

namespace {
constexpr const char* kId = "TweeningForFillAmount";
}

void TweeningForFillAmount::Awake() {
  image_ = gameObject().GetComponent<eng::Image>();
  if (!image_ || !tweenobj)
    eng::Log::Line(eng::LogLevel::Warning, "TweeningForFillAmount on '", gameObject().name(), "' has no ",
                   !image_ ? "image" : "tweenobj", "; its bar does not grow");
}

void TweeningForFillAmount::OnEnable() {
  eng::GameObject* helper = tweenobj.get();
  eng::Image* image = image_.get();
  if (!helper || !image) return;
  helper->transform().SetPosition({0, 0, 0});
  // The fill must be read here, before Update starts overwriting it with the helper's x.
  value = image->fillAmount();
  eng::Vector3 to = helper->transform().localPosition();
  to.x = value;
  eng::Tween::MoveLocal(*helper, to, 0.5f).SetDelay(0.3f).SetEase(eng::Ease::InOutSine).SetId(kId);
}

void TweeningForFillAmount::Update() {
  eng::GameObject* helper = tweenobj.get();
  if (eng::Image* image = image_.get(); image && helper) image->SetFillAmount(helper->transform().position().x);
}

void TweeningForFillAmount::OnDisable() {
  eng::GameObject* helper = tweenobj.get();
  if (!helper) return;
  // Killing by id leaves tweens with other ids on the helper running.
  eng::Tween::Kill(*helper, kId);
  helper->transform().SetPosition({0, 0, 0});
}
