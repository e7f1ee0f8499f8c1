#pragma once
#include "engine/core/Component.h"

// A pulsing scale: while enabled, the object's scale swings to `scale` times its own and
// back, on a ping-pong tween that ignores the time scale (so it pulses on a paused screen).
class PulseScale : public eng::Component {
  ENG_COMPONENT(PulseScale)

 public:
  float scale = 1.2f;
  float period = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override {
    v.Field("scale", scale);
    v.Field("period", period);
  }

 private:
  eng::Vector3 rest_{1, 1, 1};
  bool pulsing_ = false;
};
