#pragma once
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "engine/physics/Physics.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// Keeps Bullet's world for the run. Each fixed step, after FixedUpdate: reads into Bullet
// the transforms whose change counter moved, steps once by the fixed delta, writes the
// poses of moving bodies back, and delivers trigger enter, stay and exit. Queries bring
// the world up to date first, so they see this frame's changes.
class PhysicsWorld final : public Module {
 public:
  static PhysicsWorld* Current();

  explicit PhysicsWorld(Application& app);
  ~PhysicsWorld() override;

  void OnFixedStep() override;

  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
               TriggerHits triggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask, TriggerHits triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask, TriggerHits triggers);
  // An upright capsule (centers given) swept from `from` to `to` against solid colliders of
  // other objects than `self`: the share of the way it gets before touching, and the normal
  // of what it touches. Surfaces it is already moving away from or along do not stop it.
  bool CapsuleCast(const Vector3& from, const Vector3& to, float radius, float height, const GameObject* self,
                   int layerMask, float& fraction, Vector3& normal, Vector3* point = nullptr);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);
  // Colliders in Bullet's world now.
  size_t bodyCount() const;

  // Called by the components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Rebuild(Collider& collider);
  void RigidbodyChanged(GameObject& object);
  void RigidbodyLeaving(Rigidbody& rigidbody);

 private:
  struct Impl;
  Application& app_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
