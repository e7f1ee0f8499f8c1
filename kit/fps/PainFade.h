#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
}

// The full-screen pain flash: shows its image in a colour and fades it out over a time.
class PainFade : public eng::Component {
  ENG_COMPONENT(PainFade)

 public:
  // Shows the image in `color` and fades it to clear over `seconds` of scaled time.
  void FadeIn(const eng::Color& color, float seconds);
  float alpha() const;
  bool fading() const { return elapsed_ < duration_; }

  void Awake() override;
  void Update() override;

 private:
  void Show();

  eng::Ref<eng::Image> image_;
  bool looked_ = false;
  eng::Color color_{1, 0, 0, 0};
  float duration_ = 0, elapsed_ = 0;
};
