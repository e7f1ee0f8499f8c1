#pragma once
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}

// How a soldier of either kit looks, turns and shoots: a sight line from the eye to the
// target's chest, a turn about the vertical at a limited rate, and a shot that leaves in a
// cone round the aim and hits when it passes nearer the chest than the target's radius,
// unless cover nearer than the target takes it. The kits keep their own states and rules;
// this is the aim they share.
class Marksman {
 public:
  struct Aim {
    eng::Vector3 eye{0, 0, 0};
    float chestHeight = 1.2f;  // above the target's origin
    int mask = -1;             // what stops a sight line or a shot (the shooter's own layer left out)
  };

  // Nothing but the target itself (or a part of it) between the eye and its chest.
  static bool LineOfSight(const Aim& aim, eng::GameObject& target);
  // Fires one shot with this spread (degrees) at a target of this radius; draws the flash
  // and the tracer. True when it hits.
  static bool Shoot(const Aim& aim, eng::GameObject& target, float spread, float targetRadius);
  // The same with the cone round `aimPoint` (where the soldier's aim is, which may trail the
  // chest): it hits when it passes the chest, at the chest's range, nearer than the radius.
  static bool Shoot(const Aim& aim, eng::GameObject& target, const eng::Vector3& aimPoint, float spread,
                    float targetRadius);
  // `who` faces `where`, about the vertical, within `degrees`.
  static bool Faces(const eng::Transform& who, const eng::Vector3& where, float degrees);
  // Turns `who` toward `where` about the vertical, at most `degreesPerSecond` × `dt`.
  static void TurnToward(eng::Transform& who, const eng::Vector3& where, float degreesPerSecond, float dt);
  static bool InHierarchyOf(const eng::GameObject& part, const eng::GameObject& whole);
};
