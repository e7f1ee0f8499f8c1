#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
}

// The full-screen fade layer (level start, death, restart): a fade to or from a colour over
// a time in real time, so it runs while the game is frozen.
class ScreenFade : public eng::Component {
  ENG_COMPONENT(ScreenFade)

 public:
  // From `color` to clear.
  void FadeFrom(const eng::Color& color, float seconds);
  // From clear (or whatever shows now) to `color`.
  void FadeTo(const eng::Color& color, float seconds);
  eng::Color current() const;
  bool fading() const { return elapsed_ < duration_; }

  void Awake() override;
  void Update() override;

 private:
  void Begin(const eng::Color& from, const eng::Color& to, float seconds);
  void Show();

  eng::Ref<eng::Image> image_;
  bool looked_ = false;
  eng::Color from_ = eng::Color::Clear(), to_ = eng::Color::Clear();
  float duration_ = 0, elapsed_ = 0;
};
