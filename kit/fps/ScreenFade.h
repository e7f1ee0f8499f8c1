#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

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

  void Update() override;
};
