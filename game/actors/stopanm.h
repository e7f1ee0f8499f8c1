#pragma once
#include "engine/core/Component.h"

// Lets its object's animation play for four seconds, then stops the animator.
class stopanm : public eng::Component {
  ENG_COMPONENT(stopanm)

 public:
  void Start() override;
  void off();  // delayed call
};
