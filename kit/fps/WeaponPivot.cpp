/*
 * Turns the camera's turning speed into a small lagging or leading tilt of a child object. Start
 * settles whether there is anything to sway; each LateUpdate compares the parent's heading with
 * the one stored last time, eases sway_ toward a clamped target and writes it to the child as a
 * local rotation. Frames with no elapsed time still store the heading, so a turn made during a
 * pause does not come out later as a jolt.
 */
#include "kit/fps/WeaponPivot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

ENG_DEFINE_COMPONENT(WeaponPivot, eng::Component) {}

namespace {
// Wraps a difference into (-180, 180] so that crossing the seam stays a small turn: from 179 to
// -179 is -358, which becomes 2.
float Signed(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

constexpr float kDegrees = 180 / eng::math::kPi;
}  // namespace

void WeaponPivot::Visit(eng::FieldVisitor& v) {
  v.Field("deadzoneZooming", deadzoneZooming);
  v.Field("deadzoneLooking", deadzoneLooking);
  v.Field("swayLeadingMode", swayLeadingMode);
  v.Field("swayAmount", swayAmount);
  v.Field("maxSway", maxSway);
  v.Field("swayReturn", swayReturn);
  v.Field("childTransform", childTransform);
}

void WeaponPivot::Start() {
  if (!childTransform) {
    eng::Log::Line(eng::LogLevel::Warning, "WeaponPivot on '", gameObject().name(),
                   "' has no childTransform; the weapon will not sway");
    inert_ = true;
  }
  // A negative limit would put clamp's lower bound above its upper one, which is undefined.
  maxSway = std::max(0.0f, maxSway);
}

// The view's turn is read from this object's parent (the camera), so whatever turns the
// view, the weapon trails it (or leads it, in sway-leading mode) by a few degrees.
void WeaponPivot::LateUpdate() {
  if (inert_) return;
  eng::GameObject* child = childTransform.get();
  if (!child) return;
  const float dt = eng::Time::deltaTime();
  const eng::Transform* parent = transform().parent();
  const eng::Vector3 f = parent ? parent->forward() : transform().forward();
  const float yaw = std::atan2(f.x, f.z) * kDegrees;
  // Rounding can push a unit vector's y just past 1, where asin gives NaN.
  const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDegrees;
  // The first timed frame has no earlier heading to compare with, and a zero dt cannot be divided
  // by.
  if (!primed_ || dt <= 0) {
    primed_ = primed_ || dt > 0;
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    return;
  }
  const float yawRate = Signed(yaw - lastYaw_) / dt, pitchRate = (pitch - lastPitch_) / dt;
  lastYaw_ = yaw;
  lastPitch_ = pitch;
  const float sign = swayLeadingMode ? 1.0f : -1.0f;
  // At 0.02, turning 100 degrees a second asks for 2 degrees of sway; beyond 200 a limit of 4
  // holds it.
  const eng::Vector2 target{std::clamp(sign * pitchRate * swayAmount, -maxSway, maxSway),
                            std::clamp(sign * yawRate * swayAmount, -maxSway, maxSway)};
  // The exponential makes the settling independent of frame rate: at 8 per second a 1/60 s frame
  // closes about an eighth of the gap.
  sway_ += (target - sway_) * (1 - std::exp(-swayReturn * dt));
  // Positive pitch looks up, and the engine's +X turn looks down.
  const eng::Quaternion q =
      eng::math::AngleAxis(sway_.y, eng::math::kUp) * eng::math::AngleAxis(-sway_.x, eng::math::kRight);
  if (child->transform().localRotation() != q) child->transform().SetLocalRotation(q);
}
