#include "kit/fps/LookSmoother.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "kit/fps/PlayerInput.h"

ENG_DEFINE_COMPONENT(LookSmoother, eng::Component) {}

namespace {
// Degrees in (-180, 180].
float Signed(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}
}  // namespace

void LookSmoother::Visit(eng::FieldVisitor& v) {
  v.Field("sensitivity", sensitivity);
  v.Field("degreesPerUnit", degreesPerUnit);
  v.Field("smoothing", smoothing);
  v.Field("minPitch", minPitch);
  v.Field("maxPitch", maxPitch);
  v.Field("dzAiming", dzAiming);
  v.Field("body", body);
  v.Field("input", input);
}

void LookSmoother::Start() {
  if (!input && body) input = body->GetComponent<PlayerInput>();
  if (!body || !input) {
    eng::Log::Line(eng::LogLevel::Warning, "LookSmoother on '", gameObject().name(), "' has no ",
                   !body ? "body" : "PlayerInput", "; the view will not turn");
    inert_ = true;
    return;
  }
  if (minPitch > maxPitch) {
    eng::Log::Line(eng::LogLevel::Warning, "LookSmoother: minPitch ", minPitch, " above maxPitch ", maxPitch,
                   "; swapped");
    std::swap(minPitch, maxPitch);
  }
  // Whatever the scene set up is where the view starts.
  yaw = targetYaw_ = Signed(body->transform().eulerAngles().y);
  pitch = targetPitch_ = std::clamp(-Signed(transform().localEulerAngles().x), minPitch, maxPitch);
}

void LookSmoother::SetLook(float yawDegrees, float pitchDegrees) {
  applied_ = false;
  yaw = targetYaw_ = Signed(yawDegrees);
  pitch = targetPitch_ = std::clamp(pitchDegrees, minPitch, maxPitch);
  if (!inert_ && body) Apply();
}

void LookSmoother::Update() {
  if (inert_) return;
  const PlayerInput* in = input.get();
  // A paused game holds the view still, whatever the stick says; so does a body gone.
  if (!in || !body || eng::Time::timeScale() <= 0) return;
  const float scale = std::max(0.0f, sensitivity) * degreesPerUnit;
  targetYaw_ = Signed(targetYaw_ + in->lookX * scale);
  targetPitch_ = std::clamp(targetPitch_ + in->lookY * scale, minPitch, maxPitch);
  // Real time, so bullet time does not make the view sluggish.
  const float dt = eng::Time::unscaledDeltaTime();
  if (smoothing > 0 && dt > 0) {
    const float k = 1 - std::exp(-dt / smoothing);
    yaw = Signed(yaw + Signed(targetYaw_ - yaw) * k);
    pitch += (targetPitch_ - pitch) * k;
  } else {
    yaw = targetYaw_;
    pitch = targetPitch_;
  }
  Apply();
}

// Yaw turns the body, so the walker walks where the player looks; pitch only tilts the
// camera (positive pitch looks up, and the engine's +X turn looks down).
// A view held still leaves the transforms alone, so nothing below them counts as moved.
void LookSmoother::Apply() {
  if (applied_ && yaw == appliedYaw_ && pitch == appliedPitch_) return;
  applied_ = true;
  appliedYaw_ = yaw;
  appliedPitch_ = pitch;
  body->transform().SetRotation(eng::math::AngleAxis(yaw, eng::math::kUp));
  transform().SetLocalRotation(eng::math::AngleAxis(-pitch, eng::math::kRight));
}
