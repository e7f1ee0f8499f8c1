#pragma once
#include "engine/core/Component.h"

// Takes its object away ten seconds after it first runs.
class destroyC : public eng::Component {
  ENG_COMPONENT(destroyC)

 public:
  void Start() override;
  void Off();  // delayed call
};
