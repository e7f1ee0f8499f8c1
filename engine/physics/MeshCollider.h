#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// Triangles, three vertex indices each. On a moving Rigidbody the mesh counts as its
// convex hull: Bullet cannot move a hollow triangle soup.
class MeshCollider final : public Collider {
  ENG_COMPONENT(MeshCollider)
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  ColliderShape shape() const override;
  void Visit(FieldVisitor& v) override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace eng
