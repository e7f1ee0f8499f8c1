#pragma once
#include <string_view>

#include "engine/core/Math.h"

class DamageReceiver;
namespace eng {
class Transform;
}

// Radius damage: every damage receiver with a collider inside the ball is hurt once, the
// full amount at the centre falling off linearly to nothing at the edge, and loose bodies
// are pushed outward the same way. Grenades and explosive objects share it.
class Blast {
 public:
  struct Spec {
    eng::Vector3 center{0, 0, 0};
    float radius = 7, damage = 150, force = 8;
    int layerMask = -1;
    eng::Transform* attacker = nullptr;
    const DamageReceiver* self = nullptr;  // the blast's own receiver, never hurt by it
    std::string_view who;                  // how the log names the blast
  };
  // Returns how many receivers were hurt.
  static int Detonate(const Spec& spec);
  // The damage at this distance from the centre.
  static float FallOff(float damage, float radius, float distance);
};
