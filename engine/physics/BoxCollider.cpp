/*
 * Supplies a box shape to the physics world, which reads it when it builds the body.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

ENG_DEFINE_COMPONENT(BoxCollider, eng::Collider) {}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size_;
  return s;
}

void BoxCollider::Visit(FieldVisitor& v) {
  Collider::Visit(v);
  v.Field("size", size_);
  // The visitor may have written size_, so an existing body is flagged for rebuilding.
  ShapeChanged();
}

}  // namespace eng
