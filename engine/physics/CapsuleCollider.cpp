/*
 * Describes a capsule to the physics world, which reads it through shape() on building the body.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

ENG_DEFINE_COMPONENT(CapsuleCollider, eng::Collider) {}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  // Includes both round ends: with radius 0.5, height 2 leaves a straight middle of 1, and height
  // 1 gives a ball.
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void CapsuleCollider::Visit(FieldVisitor& v) {
  Collider::Visit(v);
  v.Field("radius", radius_);
  v.Field("height", height_);
  v.Field("direction", direction_);
  ShapeChanged();
}

}  // namespace eng
