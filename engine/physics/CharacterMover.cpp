#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_DEFINE_COMPONENT(CharacterMover, eng::Component) {}

namespace {
// Kept between the capsule and whatever it stops against, so the next sweep does not
// start in contact.
constexpr float kSkin = 0.01f;
// A little more than a clip takes off, so the capsule leaves a plane instead of grazing it.
constexpr float kOverbounce = 1.001f;
constexpr int kMaxPlanes = 5;

Vector3 Clip(const Vector3& v, const Vector3& n) {
  float into = glm::dot(v, n);
  into = into < 0 ? into * kOverbounce : into / kOverbounce;
  return v - n * into;
}

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }
}  // namespace

void CharacterMover::Visit(FieldVisitor& v) {
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("stepHeight", stepHeight);
  v.Field("slopeLimit", slopeLimit);
  v.Field("stickDistance", stickDistance);
  v.Field("gravity", gravity);
}

bool CharacterMover::Walkable(const Vector3& n) const {
  return n.y >= std::cos(std::clamp(slopeLimit, 0.0f, 89.0f) * math::kPi / 180);
}

bool CharacterMover::Sweep(const Vector3& foot, const Vector3& motion, float& fraction, Vector3& normal,
                           Vector3* point) const {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return false;
  const float h = std::max(height, 2 * radius);
  const Vector3 center = foot + Vector3{0, h * 0.5f, 0};
  return world->CapsuleCast(center, center + motion, radius, h, &gameObject(), layerMask, fraction, normal, point);
}

// The capsule's rounded foot meets a kerb's edge at a slant, which says nothing about the
// ground: a ray straight down its middle tells a kerb from a steep slope.
bool CharacterMover::GroundUnder(const Vector3& foot, float reach, Vector3& normal) const {
  const Vector3 from = foot + Vector3{0, radius, 0};
  for (const RaycastHit& hit : Physics::RaycastAll(from, {0, -1, 0}, radius + reach, layerMask)) {
    if (hit.gameObject == &gameObject()) continue;
    if (!Walkable(hit.normal)) return false;
    normal = hit.normal;
    return true;
  }
  return false;
}

bool CharacterMover::Kerb(const Vector3& foot, const Vector3& n, const Vector3& point) const {
  if (point.y > foot.y + stepHeight) return false;
  const Vector3 inward = glm::length(Flat(n)) > 1e-5f ? -glm::normalize(Flat(n)) : Vector3{0, 0, 0};
  const Vector3 from = point + inward * 0.05f + Vector3{0, 0.05f, 0};
  for (const RaycastHit& h : Physics::RaycastAll(from, {0, -1, 0}, 0.1f, layerMask)) {
    if (h.gameObject == &gameObject()) continue;
    return Walkable(h.normal);
  }
  return false;
}

Vector3 CharacterMover::SlideMove(Vector3 pos, Vector3 motion, bool& hitSomething) {
  std::vector<Vector3> planes;
  hitSomething = false;
  for (int bump = 0; bump < kMaxPlanes; ++bump) {
    const float length = glm::length(motion);
    if (length < 1e-5f) break;
    float fraction;
    Vector3 n, point;
    if (!Sweep(pos, motion, fraction, n, &point)) {
      pos += motion;
      break;
    }
    hitSomething = true;
    const Vector3 dir = motion / length;
    pos += dir * std::max(0.0f, length * fraction - kSkin);
    motion *= 1 - fraction;
    // A wall seen while on the ground is upright, whatever its tilt: walking into a steep
    // slope must not carry the walker up it.
    // A low edge with flat ground on top is a kerb, which the rounded foot rides over.
    if (!Walkable(n) && grounded_ && n.y > 0 && !Kerb(pos, n, point)) n = glm::normalize(Flat(n));
    planes.push_back(n);
    motion = Clip(motion, n);
    // Against two planes at once, the only way on is along their crease.
    for (size_t i = 0; i + 1 < planes.size(); ++i) {
      if (glm::dot(motion, planes[i]) >= 0) continue;
      Vector3 crease = glm::cross(planes[i], n);
      const float cl = glm::length(crease);
      if (cl < 1e-5f) {
        motion = {0, 0, 0};
        break;
      }
      crease /= cl;
      motion = crease * glm::dot(crease, motion);
    }
  }
  return pos;
}

Vector3 CharacterMover::Move(const Vector3& motion) {
  Transform& t = transform();
  const Vector3 start = t.position();
  bool blocked = false;
  Vector3 end = SlideMove(start, motion, blocked);
  // Rising from a jump, not walking up a slope: only a jump leaves the ground on purpose.
  const bool rising = verticalSpeed_ > 0;
  if (blocked && stepHeight > 0 && !rising && glm::length(Flat(motion)) > 1e-5f) {
    // The same move raised by the step height, then put down again: over a kerb it goes
    // farther than the slide did.
    float fraction;
    Vector3 n;
    float up = stepHeight;
    if (Sweep(start, {0, stepHeight, 0}, fraction, n)) up = std::max(0.0f, stepHeight * fraction - kSkin);
    bool unused;
    Vector3 stepped = SlideMove(start + Vector3{0, up, 0}, Flat(motion), unused);
    const float down = up + std::max(0.0f, -motion.y);
    bool landed = false;
    if (Sweep(stepped, {0, -down, 0}, fraction, n)) {
      stepped.y -= std::max(0.0f, down * fraction - kSkin);
      landed = Walkable(n);
    } else {
      stepped.y -= down;
    }
    if (landed && glm::length(Flat(stepped - start)) > glm::length(Flat(end - start)) + 1e-4f) end = stepped;
  }
  t.SetPosition(end);
  FindGround(grounded_ && !rising);
  return end - start;
}

void CharacterMover::FindGround(bool stick) {
  Transform& t = transform();
  const Vector3 foot = t.position();
  const float reach = stick ? stickDistance : 2 * kSkin;
  float fraction;
  Vector3 n;
  grounded_ = false;
  if (Sweep(foot, {0, -reach, 0}, fraction, n) && (Walkable(n) || GroundUnder(foot, reach + kSkin, n))) {
    grounded_ = true;
    groundNormal_ = n;
    const float drop = std::max(0.0f, reach * fraction - kSkin);
    if (drop > 0) t.SetPosition(foot - Vector3{0, drop, 0});
  } else {
    groundNormal_ = {0, 1, 0};
  }
}

void CharacterMover::Walk(const Vector3& velocity, float dt) {
  if (!(dt > 0)) return;
  if (grounded_ && verticalSpeed_ <= 0) {
    verticalSpeed_ = 0;
  } else {
    verticalSpeed_ -= gravity * dt;
  }
  Vector3 across = Flat(velocity) * dt;
  // On a walkable slope the walk follows the ground rather than leaving it at the crest.
  if (grounded_ && verticalSpeed_ <= 0) across = Clip(across, groundNormal_);
  const bool wasRising = verticalSpeed_ > 0;
  Move(across + Vector3{0, verticalSpeed_ * dt, 0});
  if (grounded_ && !wasRising) verticalSpeed_ = 0;
}

bool CharacterMover::Jump(float speed) {
  if (!grounded_) return false;
  verticalSpeed_ = speed;
  grounded_ = false;
  return true;
}

}  // namespace eng
