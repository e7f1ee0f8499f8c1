#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A ball of `radius` around the collider's center.
class SphereCollider final : public Collider {
  ENG_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ColliderShape shape() const override;
  void Visit(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
