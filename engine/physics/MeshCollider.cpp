/*
 * Owns a triangle mesh's arrays and lends them to the physics world while it builds the body.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"

namespace eng {

ENG_DEFINE_COMPONENT(MeshCollider, eng::Collider) {}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  // These point into this collider, so they must not outlive it; the build copies the points it
  // needs.
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  return s;
}

void MeshCollider::Visit(FieldVisitor& v) {
  Collider::Visit(v);
  v.Field("vertices", vertices_);
  v.Field("triangles", triangles_);
  ShapeChanged();
}

}  // namespace eng
