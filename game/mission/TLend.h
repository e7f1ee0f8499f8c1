#pragma once
#include "engine/core/Component.h"

// Sits at the end of a scripted sequence: when it starts, the first-person interface and
// weapons come back and the sequence object switches off.
class TLend : public eng::Component {
  ENG_COMPONENT(TLend)

 public:
  void Start() override;
};
