#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// The 0 % to 99 % countdown in front of a scene change or a resume: the loading screen,
// an advertisement placeholder and notice, and an interstitial offered at 70 %. In a level
// it waits in real time and holds the game (time scale 0) while it counts, letting it run
// for a moment between stages; it lasts 7.2 s and ends at time scale 1. In the menus,
// which run at time scale 1, it counts the same stages straight through in scaled time
// (6.9 s) and leaves the time scale alone. It never shows 100 %.
class LoadingCountdown {
 public:
  enum class Pace { InLevel, InMenu };
  struct Layers {
    eng::Ref<eng::GameObject> screen;         // the countdown screen
    eng::Ref<eng::GameObject> adNotice;       // "loading ad" while the interstitial is fetched
    eng::Ref<eng::GameObject> adPlaceholder;  // where an advertisement would show
    eng::Ref<eng::Text> label;                // the percentage
  };
  static eng::Routine Run(Layers layers, std::function<void()> offerInterstitial, Pace pace = Pace::InLevel);
};
