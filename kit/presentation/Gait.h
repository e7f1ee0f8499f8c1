#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

// Swings an animal's legs as it moves, so it trots instead of gliding: the legs of one
// diagonal pair swing forward while the other pair swings back, faster the faster it goes,
// and come to rest standing when it stops. The legs are child objects pivoting at the hip.
class Gait : public eng::Component {
  ENG_COMPONENT(Gait)

 public:
  std::vector<eng::Ref<eng::GameObject>> legs;  // even entries swing together, odd ones opposite
  float stride = 30;           // degrees each way at a run
  float stepsPerMetre = 1.6f;  // whole swings per metre covered
  float runSpeed = 5;          // metres a second at which the full stride is reached

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  float phase() const { return phase_; }

 private:
  eng::Vector3 last_{0, 0, 0};
  float phase_ = 0;  // radians
  float swing_ = 0;  // 0 standing .. 1 full stride, eased
};
