#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
};

// Whether a query sees trigger colliders. Bullets and sight lines pass through pickups and
// zones, so they do not unless asked.
enum class TriggerHits { Ignore, Collide };

// The running game's physics world, asked from anywhere. Every query sees colliders added,
// moved or removed earlier in the same frame. With no physics world, queries find nothing.
class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kLayerCount = 32;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit along the ray, within maxDistance, on the layers of layerMask.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kAllLayers,
                      TriggerHits triggers = TriggerHits::Ignore);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kAllLayers, TriggerHits triggers = TriggerHits::Ignore);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = kAllLayers,
                                            TriggerHits triggers = TriggerHits::Ignore);
  // Every collider that reaches into the ball, once each.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
                                              TriggerHits triggers = TriggerHits::Ignore);

  // Colliders on layers a and b pass through each other and do not trigger each other.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
};

}  // namespace eng
