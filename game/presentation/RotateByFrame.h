#pragma once
#include "engine/core/Component.h"

// `rotate` (lower case; its file is named apart from Rotate's so the two cannot clash on a
// file system that ignores case): turns by (XSpeed, YSpeed, ZSpeed) degrees in world space
// every frame, so it spins faster at a higher frame rate.
class rotate : public eng::Component {
  ENG_COMPONENT(rotate)

 public:
  float XSpeed = 2, YSpeed = 2, ZSpeed = 2;

  void Update() override;
  void Visit(eng::FieldVisitor& v) override {
    v.Field("XSpeed", XSpeed);
    v.Field("YSpeed", YSpeed);
    v.Field("ZSpeed", ZSpeed);
  }
};
