#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Walks an upright capsule through the level the way classic first-person games do: sweep
// it, slide along what it meets, try the same move raised by the step height and keep
// whichever went farther, and keep it on the ground going down steps and slopes. Surfaces
// steeper than the slope limit are walls. The object's position is the capsule's foot.
class CharacterMover final : public Component {
  ENG_COMPONENT(CharacterMover)
 public:
  float radius = 0.4f;
  float height = 1.8f;
  float stepHeight = 0.35f;
  float slopeLimit = 45;      // degrees
  float stickDistance = 0.3f;  // how far down it follows the ground while walking
  float gravity = 20;          // metres per second per second, while in the air
  int layerMask = -1;

  // Moves by `motion` now, sliding and stepping; returns how far it really went. While a
  // jump rises it neither steps nor follows the ground down.
  Vector3 Move(const Vector3& motion);
  // One step of walking: `velocity` across the ground, plus the fall or jump under way.
  void Walk(const Vector3& velocity, float dt);
  // Leaves the ground at `speed` upwards; false in the air.
  bool Jump(float speed);

  bool isGrounded() const { return grounded_; }
  Vector3 groundNormal() const { return groundNormal_; }
  float verticalSpeed() const { return verticalSpeed_; }

  void Visit(FieldVisitor& v) override;

 private:
  Vector3 SlideMove(Vector3 from, Vector3 motion, bool& hitSomething);
  bool Sweep(const Vector3& foot, const Vector3& motion, float& fraction, Vector3& normal,
             Vector3* point = nullptr) const;
  bool Kerb(const Vector3& foot, const Vector3& normal, const Vector3& point) const;
  bool Walkable(const Vector3& normal) const;
  bool GroundUnder(const Vector3& foot, float reach, Vector3& normal) const;
  void FindGround(bool stick);

  bool grounded_ = false;
  Vector3 groundNormal_{0, 1, 0};
  float verticalSpeed_ = 0;
};

}  // namespace eng
