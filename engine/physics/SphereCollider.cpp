/*
 * Describes a ball by its radius alone, and calls ShapeChanged() wherever that radius may have
 * changed.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

ENG_DEFINE_COMPONENT(SphereCollider, eng::Collider) {}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius_;
  return s;
}

void SphereCollider::Visit(FieldVisitor& v) {
  Collider::Visit(v);
  v.Field("radius", radius_);
  // The visitor may have written a new radius.
  ShapeChanged();
}

}  // namespace eng
