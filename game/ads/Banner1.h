#pragma once
#include "engine/core/Component.h"

// Keeps AdMob's bottom-right banner (slot 1) on screen while its panel is open: shown, or
// first asked for, when the panel opens, hidden when it closes or goes away.
class Banner1 : public eng::Component {
  ENG_COMPONENT(Banner1)

 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
