/*
 * Flashes an image and fades it out linearly. FadeIn stores the colour and restarts the clock,
 * Update advances it, and Show writes the resulting alpha to the image.
 */
#include "kit/fps/PainFade.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

ENG_DEFINE_COMPONENT(PainFade, eng::Component) {}

void PainFade::Awake() {
  if (looked_) return;
  looked_ = true;
  eng::Image* image = gameObject().GetComponentInChildren<eng::Image>(true);
  image_ = image;
  if (!image) {
    eng::Log::Line(eng::LogLevel::Warning, "PainFade on '", gameObject().name(),
                   "' has no Image; no pain flash");
    return;
  }
  // A full-screen layer must never swallow the clicks meant for the buttons under it.
  image->SetRaycastTarget(false);
}

void PainFade::FadeIn(const eng::Color& color, float seconds) {
  // A flash may be asked for before Awake has run; `looked_` keeps the search and its warning to
  // one time.
  if (!looked_) Awake();
  color_ = color;
  color_.a = eng::math::Clamp01(color.a);
  duration_ = std::max(0.0f, seconds);
  elapsed_ = 0;
  Show();
}

float PainFade::alpha() const {
  // A zero duration counts as already over, which also avoids dividing by zero below. Otherwise a
  // peak of 0.8, a quarter of the way through, gives 0.6.
  if (duration_ <= 0 || elapsed_ >= duration_) return 0;
  return color_.a * (1 - elapsed_ / duration_);
}

void PainFade::Update() {
  if (elapsed_ >= duration_) return;
  elapsed_ = std::min(duration_, elapsed_ + eng::Time::deltaTime());
  Show();
}

void PainFade::Show() {
  eng::Image* image = image_.get();
  if (!image) return;
  eng::Color c = color_;
  c.a = alpha();
  image->SetColor(c);
  // Hidden once clear, so a spent flash costs the renderer nothing.
  image->SetEnabled(c.a > 0);
}
