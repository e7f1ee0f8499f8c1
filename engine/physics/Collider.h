#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody;
struct PhysicsBody;

// A collider's shape in its own units; the object's scale is applied on top.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2;       // capsule, end to end
  int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;     // mesh, three indices a triangle
};

// The part of an object that takes up space: solid, or a trigger that reports what enters
// it. While the object is active and the collider enabled it is in the physics world.
class Collider : public Component {
  ENG_COMPONENT(Collider)
 public:
  ~Collider() override;

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The enabled Rigidbody on this object, if any.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // A shape field changed: the body is rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vector3 center_{0, 0, 0};
  bool isTrigger_ = false;
  PhysicsBody* body_ = nullptr;
};

}  // namespace eng
