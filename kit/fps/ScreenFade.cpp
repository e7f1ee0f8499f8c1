#include "kit/fps/ScreenFade.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENG_DEFINE_COMPONENT(ScreenFade, eng::Component) {}

void ScreenFade::Awake() {
  if (looked_) return;
  looked_ = true;
  eng::Image* image = gameObject().GetComponentInChildren<eng::Image>(true);
  image_ = image;
  if (!image) {
    eng::Log::Line(eng::LogLevel::Warning, "ScreenFade on '", gameObject().name(),
                   "' has no Image; no fades");
    return;
  }
  // The fade covers the whole screen whatever the scene laid out, and lets clicks through.
  if (auto* rect = image->gameObject().GetComponent<eng::RectTransform>()) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition(eng::Vector2{0, 0});
  }
  image->SetRaycastTarget(false);
  // What the scene shows is where the first fade starts: a layer laid out opaque black
  // hides the level until someone fades it in.
  from_ = to_ = image->enabled() ? image->color() : eng::Color::Clear();
  Show();
}

void ScreenFade::FadeFrom(const eng::Color& color, float seconds) {
  eng::Color clear = color;
  clear.a = 0;
  Begin(color, clear, seconds);
}

void ScreenFade::FadeTo(const eng::Color& color, float seconds) {
  eng::Color from = current();
  // Out of clear, only the alpha rises: the colour does not wash through from black.
  if (from.a <= 0) from = {color.r, color.g, color.b, 0};
  Begin(from, color, seconds);
}

void ScreenFade::Begin(const eng::Color& from, const eng::Color& to, float seconds) {
  if (!looked_) Awake();
  from_ = from;
  to_ = to;
  duration_ = std::max(0.0f, seconds);
  elapsed_ = 0;
  Show();
}

eng::Color ScreenFade::current() const {
  if (duration_ <= 0 || elapsed_ >= duration_) return to_;
  return eng::math::Lerp(from_, to_, elapsed_ / duration_);
}

// Real time: the fade to black on death and the fade in at a level's start run while the
// game is frozen.
void ScreenFade::Update() {
  if (elapsed_ >= duration_) return;
  elapsed_ = std::min(duration_, elapsed_ + eng::Time::unscaledDeltaTime());
  Show();
}

void ScreenFade::Show() {
  eng::Image* image = image_.get();
  if (!image) return;
  const eng::Color c = current();
  image->SetColor(c);
  image->SetEnabled(c.a > 0);
}
