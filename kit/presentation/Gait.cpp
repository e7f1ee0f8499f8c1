/*
 * Drives the legs from the ground distance the object really covers, whatever moves it. Start
 * brings the tuning into a usable range; Update then advances phase_ by distance and eases swing_
 * by speed, and the two give one angle that alternate legs take with opposite signs.
 */
#include "kit/presentation/Gait.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Gait, Component) {}

namespace {
constexpr float kEase = 8;  // of the way to the new swing a second
constexpr float kTwoPi = 6.2831853f;
constexpr float kMaxStride = 80;         // degrees each way
constexpr float kMaxStepsPerMetre = 10;
}  // namespace

void Gait::Visit(FieldVisitor& v) {
  v.Field("legs", legs);
  v.Field("stride", stride);
  v.Field("stepsPerMetre", stepsPerMetre);
  v.Field("runSpeed", runSpeed);
}

void Gait::Start() {
  last_ = transform().position();
  const float wasStride = stride, wasSteps = stepsPerMetre, wasRun = runSpeed;
  // Clamp would let NaN through, so non-finite values get a default instead.
  stride = std::isfinite(stride) ? std::clamp(stride, 0.0f, kMaxStride) : 30;
  stepsPerMetre = std::isfinite(stepsPerMetre) ? std::clamp(stepsPerMetre, 0.0f, kMaxStepsPerMetre) : 1.6f;
  // The negated test also catches NaN; zero would break the division in Update.
  if (!(runSpeed > 0) || !std::isfinite(runSpeed)) runSpeed = 5;
  // NaN differs from everything, so a replaced NaN is reported as well.
  if (stride != wasStride || stepsPerMetre != wasSteps || runSpeed != wasRun)
    Log::Line(LogLevel::Warning, "gait on '", gameObject().name(), "': stride ", wasStride, ", steps a metre ",
              wasSteps, ", run speed ", wasRun, " out of range; using ", stride, ", ", stepsPerMetre, ", ", runSpeed);
}

void Gait::Update() {
  const float dt = Time::deltaTime();
  const Vector3 now = transform().position();
  // Height is left out, so falling or riding a lift does not swing the legs.
  const float moved = std::hypot(now.x - last_.x, now.z - last_.z);
  last_ = now;
  if (!(dt > 0)) return;
  const float speed = moved / dt;
  // At 1.6 steps a metre, 0.625 m makes one full cycle.
  phase_ = std::fmod(phase_ + moved * stepsPerMetre * kTwoPi, kTwoPi);
  const float want = std::clamp(speed / runSpeed, 0.0f, 1.0f);
  // The cap prevents overshoot on frames longer than 1/8 s.
  swing_ += (want - swing_) * std::min(1.0f, kEase * dt);
  const float angle = stride * swing_ * std::sin(phase_);
  for (size_t i = 0; i < legs.size(); ++i)
    if (GameObject* leg = legs[i].get()) leg->transform().SetLocalEulerAngles({i % 2 == 0 ? angle : -angle, 0, 0});
}
