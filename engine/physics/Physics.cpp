/*
 * Forwards static calls to the current PhysicsWorld, looked up afresh each time, so no state is
 * kept here. Without a world, setters do nothing and their values are not remembered for a later
 * one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, TriggerHits triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  // On a miss, hit keeps whatever the caller had in it.
  return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      TriggerHits triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, TriggerHits triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return {};
  // An infinite maxDistance is cut to 100000 units; a zero direction gives an empty list.
  return world->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              TriggerHits triggers) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return {};
  return world->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The rule is stored for both orders of a and b. Each call takes every built body out of Bullet
  // and adds it again, so its cost grows with the scene.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world && world->GetIgnoreLayerCollision(a, b);
}

Vector3 Physics::gravity() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // The fallback equals the gravity a new world starts with.
  return world ? world->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vector3& gravity) {
  // The world also wakes its dynamic bodies, since sleeping ones would not respond to the change.
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

}  // namespace eng
