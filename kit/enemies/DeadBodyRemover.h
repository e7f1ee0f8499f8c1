#pragma once
#include "engine/core/Component.h"

// Takes a fallen soldier's body away after a while, and reports the body cleared through
// kit/combat's ReachReport: nobody stands in reach of the player once a body goes.
class DeadBodyRemover : public eng::Component {
  ENG_COMPONENT(DeadBodyRemover)

 public:
  float removeAfter = 10;  // seconds of scaled time after the death

  // Starts the count; the body goes `removeAfter` seconds later.
  void Begin();
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;
  bool counting() const { return counting_; }

 private:
  bool counting_ = false;
  double removeAt_ = 0;
};
