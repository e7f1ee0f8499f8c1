#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct PhysicsBody;

// Lets physics move the object: the first solid collider on the same object becomes a body
// with mass that gravity, forces and collisions push. A kinematic body is moved only by
// its transform and pushes others. Commands given between steps apply at the next step.
class Rigidbody final : public Component {
  ENG_COMPONENT(Rigidbody)
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Share of speed lost per second, as 1 - drag * dt each step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);

  // As of the last step, or as set since.
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity);
  // Newtons, over the next fixed step.
  void AddForce(const Vector3& force);
  // Newton-seconds, at the next fixed step.
  void AddImpulse(const Vector3& impulse);
  // Resting bodies stop being simulated until something touches or pushes them.
  bool IsSleeping() const { return sleeping_; }

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Changed();

  float mass_ = 1;
  float drag_ = 0;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleeping_ = false;
  bool velocitySet_ = false;
  Vector3 velocity_{0, 0, 0};
  Vector3 force_{0, 0, 0};
  Vector3 impulse_{0, 0, 0};
};

}  // namespace eng
