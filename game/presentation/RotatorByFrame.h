#pragma once
#include "engine/core/Component.h"

// `rotator` (lower case; its file is named apart from Rotator's so the two cannot clash on
// a file system that ignores case): turns about z by `speed` x 30 degrees every frame, so
// it spins faster at a higher frame rate.
class rotator : public eng::Component {
  ENG_COMPONENT(rotator)

 public:
  float speed = 0;

  void Update() override;
  void Visit(eng::FieldVisitor& v) override { v.Field("speed", speed); }
};
