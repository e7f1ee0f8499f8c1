#pragma once
#include "engine/core/Component.h"

// Removes its object a while after it appears: for effects that are spawned and forgotten.
class SelfDestruct : public eng::Component {
  ENG_COMPONENT(SelfDestruct)

 public:
  float seconds = 1;
  void Start() override;
  void Visit(eng::FieldVisitor& v) override { v.Field("seconds", seconds); }
};
