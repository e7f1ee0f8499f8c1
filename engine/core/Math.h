#pragma once
// Vectors, quaternions and colours come from glm; the helpers here add the conventions the
// game's data is written in: +Z forward, +Y up, Euler angles in degrees applied Z, X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr Vector3 kForward{0, 0, 1};
constexpr Vector3 kUp{0, 1, 0};
constexpr Vector3 kRight{1, 0, 0};

Quaternion Identity();
// Degrees; the rotation that turns by z about Z, then x about X, then y about Y.
Quaternion FromEuler(const Vector3& degrees);
// Degrees in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
float Clamp01(float v);
bool Near(float a, float b, float eps = 1e-4f);
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f);

}  // namespace math
}  // namespace eng
