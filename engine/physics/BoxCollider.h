#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A box of `size` around the collider's center.
class BoxCollider final : public Collider {
  ENG_COMPONENT(BoxCollider)
 public:
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);
  ColliderShape shape() const override;
  void Visit(FieldVisitor& v) override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace eng
