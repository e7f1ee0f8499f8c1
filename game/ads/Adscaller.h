#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The MAX ad controller on the persistent ad-controller object, as the rest of the game
// reaches it: through `instance`, skipping every call while it is absent. The controller
// itself (loading, pacing, showing) is built by the ad layer on top of this surface.
class Adscaller : public eng::Component {
 public:
  static inline eng::Ref<Adscaller> instance;

  // Interstitial placements.
  virtual void on_exit_AD() = 0;
  virtual void on_GP_AD() = 0;
  virtual void on_fail_sucess_commercial_AD() = 0;
  virtual void on_levelselection() = 0;
  // The MAX banner and medium rectangle go: the device is served by AdMob alone.
  virtual void destroyMaxAds() {}
};
