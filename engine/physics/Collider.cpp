/*
 * Ties a collider to the physics world: enabling adds a body, disabling or destruction removes it,
 * and shape changes in between only flag it for a rebuild at the next sync. The world sets and
 * clears body_, so non-null means registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

ENG_DEFINE_COMPONENT(Collider, eng::Component) {}

Collider::~Collider() {
  // Normally gone with OnDisable; a collider freed without it must not leave a body behind.
  if (body_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  // A disabled Rigidbody counts as absent, so the world then builds this collider as static.
  return rb && rb->enabled() ? rb : nullptr;
}

void Collider::Visit(FieldVisitor& v) {
  v.Field("center", center_);
  v.Field("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(*this);
}

void Collider::ShapeChanged() {
  // Without a body nothing is lost: Add creates one already flagged for building.
  if (body_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*this);
}

}  // namespace eng
