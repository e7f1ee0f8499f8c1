#include "kit/combat/Marksman.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Effects.h"

using eng::Vector3;

bool Marksman::InHierarchyOf(const eng::GameObject& part, const eng::GameObject& whole) {
  return part.transform().IsChildOf(whole.transform());
}

bool Marksman::LineOfSight(const Aim& aim, eng::GameObject& target) {
  const Vector3 chest = target.transform().position() + eng::math::kUp * aim.chestHeight;
  const Vector3 to = chest - aim.eye;
  const float length = glm::length(to);
  if (length < 1e-3f) return true;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(aim.eye, to / length, hit, length, aim.mask)) return true;
  return hit.gameObject && InHierarchyOf(*hit.gameObject, target);
}

bool Marksman::Shoot(const Aim& aim, eng::GameObject& target, float spread, float targetRadius) {
  return Shoot(aim, target, target.transform().position() + eng::math::kUp * aim.chestHeight, spread,
               targetRadius);
}

bool Marksman::Shoot(const Aim& aim, eng::GameObject& target, const Vector3& aimPoint, float spread,
                     float targetRadius) {
  eng::Random& random = eng::Random::Shared();
  const Vector3 eye = aim.eye;
  const Vector3 chest = target.transform().position() + eng::math::kUp * aim.chestHeight;
  const float aimDistance = std::max(glm::length(chest - eye), 1e-3f);
  const Vector3 toChest = (chest - eye) / aimDistance;
  const Vector3 toAim = aimPoint - eye;
  const Vector3 forward = glm::length(toAim) < 1e-3f ? toChest : glm::normalize(toAim);
  // The shot leaves somewhere in a cone round the aim, evenly over its disc; it hits when
  // it passes the chest nearer than the target's radius, which a far target makes rarer.
  const float off = spread * std::sqrt(random.Value());
  const float around = random.Range(0.0f, 2 * eng::math::kPi);
  Vector3 side = glm::cross(forward, eng::math::kUp);
  side = glm::length(side) < 1e-3f ? eng::math::kRight : glm::normalize(side);
  const Vector3 lift = glm::cross(side, forward);
  const Vector3 axis = std::cos(around) * side + std::sin(around) * lift;
  const Vector3 dir = eng::math::AngleAxis(off, axis) * forward;
  // How far the shot passes from the chest where it crosses the chest's range.
  const float along = glm::dot(dir, toChest);
  bool onTarget = along > 0 && aimDistance * glm::length(glm::cross(dir, toChest)) <= targetRadius * along;

  Vector3 end = eye + dir * (aimDistance + 20);
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(eye, dir, hit, aimDistance + 20, aim.mask)) {
    end = hit.point;
    // Cover nearer than the target takes the shot.
    if (hit.gameObject && !InHierarchyOf(*hit.gameObject, target) && hit.distance < aimDistance - targetRadius)
      onTarget = false;
  }
  eng::Effects::Spawn(eng::EffectKind::MuzzleFlash, eye + forward * 0.5f, 0.3f);
  eng::Effects::Spawn(eng::EffectKind::Tracer, eye + forward * 0.5f, onTarget ? chest : end, 0.05f);
  return onTarget;
}

bool Marksman::Faces(const eng::Transform& who, const Vector3& where, float degrees) {
  Vector3 to = where - who.position();
  to.y = 0;
  Vector3 ahead = who.forward();
  ahead.y = 0;
  if (glm::length(to) < 1e-3f || glm::length(ahead) < 1e-3f) return true;
  return glm::dot(glm::normalize(ahead), glm::normalize(to)) >= std::cos(glm::radians(degrees));
}

void Marksman::TurnToward(eng::Transform& who, const Vector3& where, float degreesPerSecond, float dt) {
  Vector3 to = where - who.position();
  to.y = 0;
  if (glm::length(to) < 1e-3f) return;
  // Turned about the vertical alone: the yaw's quaternion straight from the heading (what a
  // look rotation of a level direction comes to), and the already-facing case, most
  // frames of a fight, told from the cosine without an arc cosine (a hundredth of a degree
  // is finer than a float's cosine tells from 1).
  const eng::Quaternion want = glm::angleAxis(std::atan2(to.x, to.z), eng::math::kUp);
  const eng::Quaternion now = who.rotation();
  const float cosHalf = std::min(std::abs(glm::dot(glm::normalize(now), want)), 1.0f);
  if (cosHalf >= 1.0f) return;
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  if (angle < 1e-2f) return;
  const float step = degreesPerSecond * dt;
  who.SetRotation(step >= angle ? want : eng::math::Slerp(now, want, step / angle));
}
