/*
 * Holds a body's settings and pending pushes in plain fields, and tells the current PhysicsWorld
 * when mass, gravity use or the kinematic flag is set. Drag, velocity, forces and impulses are
 * only stored, with no notice sent.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_DEFINE_COMPONENT(Rigidbody, eng::Component) {}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  Changed();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed();
}

void Rigidbody::SetDrag(float drag) { drag_ = drag; }

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  velocitySet_ = true;
}

// Calls add up: two of (0, 5, 0) leave 10 more on y pending.
void Rigidbody::AddForce(const Vector3& force) { force_ += force; }
void Rigidbody::AddImpulse(const Vector3& impulse) { impulse_ += impulse; }

void Rigidbody::Visit(FieldVisitor& v) {
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("useGravity", useGravity_);
  v.Field("isKinematic", isKinematic_);
  Changed();
}

void Rigidbody::OnEnable() { Changed(); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RigidbodyLeaving(*this);
}

// Edits made while inactive stay in the fields; OnEnable calls this again to report them.
void Rigidbody::Changed() {
  if (!isActiveAndEnabled()) return;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RigidbodyChanged(gameObject());
}

}  // namespace eng
