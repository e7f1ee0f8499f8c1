#pragma once
#include "engine/core/Component.h"

// Takes its object away `time` seconds after it first runs.
class DestroyItt : public eng::Component {
  ENG_COMPONENT(DestroyItt)

 public:
  float time = 4;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
};
