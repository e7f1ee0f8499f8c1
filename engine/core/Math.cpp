/*
 * Builds and takes apart rotations on top of glm, converting between degrees outside and radians
 * inside, and handles the inputs where the plain formulas break down.
 */
#include "engine/core/Math.h"

#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace eng::math {

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion FromEuler(const Vector3& d) {
  // The matrix is Y * X * Z, so a vector is turned by z first; ToEuler extracts in the same order.
  glm::mat4 m = glm::eulerAngleYXZ(glm::radians(d.y), glm::radians(d.x), glm::radians(d.z));
  return glm::normalize(glm::quat_cast(m));
}

static float Wrap360(float deg) {
  // fmod keeps the sign, so -90 becomes 270 after the next line. Values within 1e-4 of 360 become
  // 0, so rounding noise around zero doesn't read as a full turn.
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f - 1e-4f) w = 0;
  return w;
}

Vector3 ToEuler(const Quaternion& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-6f) return Identity();
  Vector3 f = glm::normalize(forward);
  Vector3 u = up;
  // An up parallel to forward leaves the roll undefined. Looking along (0, 1, 0) with the default
  // up falls back to kForward.
  if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.99f ? kUp : kForward;
  return glm::quatLookAtLH(f, u);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
  // domain. A quarter turn gives 0.7071, so 45 degrees, doubled to 90.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Unlike Slerp, t is not clamped here: 1.5 goes past b.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
bool Near(float a, float b, float eps) { return std::abs(a - b) <= eps; }
bool Near(const Vector3& a, const Vector3& b, float eps) { return glm::length(a - b) <= eps; }

}  // namespace eng::math
