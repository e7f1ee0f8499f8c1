#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule `height` long end to end, of `radius`, along the local axis `direction`
// (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
  ENG_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  ColliderShape shape() const override;
  void Visit(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace eng
