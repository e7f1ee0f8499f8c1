#include "game/shared/LoadingCountdown.h"

#include <array>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/shared/SceneObjects.h"

using Layers = LoadingCountdown::Layers;

namespace {

// Each stage lets the game run (time scale 1), changes the layers, waits 0.1 s, then holds
// the game and counts its percentages, one every `step` seconds.
struct Stage {
  void (*before)(const Layers&, const std::function<void()>& offerInterstitial);
  int first, last;
  double step;
};

constexpr std::array<Stage, 3> kStages{{
    {[](const Layers& l, const std::function<void()>&) {
       SceneObjects::Switch(l.screen, true);
       SceneObjects::Switch(l.adPlaceholder, true);
     },
     0, 49, 0.08},
    {[](const Layers& l, const std::function<void()>&) { SceneObjects::Switch(l.adNotice, true); }, 50, 69, 0.1},
    {[](const Layers& l, const std::function<void()>& offer) {
       SceneObjects::Switch(l.adPlaceholder, false);
       // An empty function is allowed and simply offers nothing.
       if (offer) offer();
       SceneObjects::Switch(l.adNotice, false);
     },
     70, 99, 0.03},
}};

constexpr double kBetweenStages = 0.1;

}  // namespace

eng::Routine LoadingCountdown::Run(Layers layers, std::function<void()> offerInterstitial, Pace pace) {
  eng::Log::Info("loading countdown");
  const bool inLevel = pace == Pace::InLevel;
  // In the menu each step is due a fixed time after the one before it, counted from the
  // start, so the countdown lasts its 6.9 s at any frame rate: a slow frame catches up
  // rather than adding up.
  double due = eng::Time::time();
  for (const Stage& stage : kStages) {
    if (inLevel) eng::Time::SetTimeScale(1);
    stage.before(layers, offerInterstitial);
    if (inLevel) {
      co_await eng::WaitRealSeconds(kBetweenStages);
      eng::Time::SetTimeScale(0);
    }
    for (int n = stage.first; n <= stage.last; ++n) {
      if (inLevel) {
        co_await eng::WaitRealSeconds(stage.step);
      } else {
        due += stage.step;
        if (eng::Time::time() < due) co_await eng::WaitSeconds(due - eng::Time::time());
      }
      if (layers.label) layers.label->SetText(std::to_string(n) + "%");
    }
  }
  if (inLevel) eng::Time::SetTimeScale(1);
}
