/*
 * Turns requested with Add pile up as degrees still owed on each axis, and each Next call pays out
 * at most one full deflection per axis until nothing is left.
 */
#include "apps/game/LookTurn.h"

#include <algorithm>
#include <cmath>

#include "kit/fps/LookSmoother.h"

void LookTurn::Add(float yawDegrees, float pitchDegrees) {
  yaw_ += yawDegrees;
  pitch_ += pitchDegrees;
}

eng::Vector2 LookTurn::Next(float degreesPerUnit) {
  // Written as a negation so that NaN falls back too, along with zero and negatives.
  if (!(degreesPerUnit > 0)) degreesPerUnit = kDegreesPerUnit;
  auto step = [&](float& left) {
    // 10 degrees at 3 per unit come out as 1, 1, 1, then 0.333.
    float axis = std::clamp(left / degreesPerUnit, -1.0f, 1.0f);
    left -= axis * degreesPerUnit;
    // What rounding leaves is far below anything the view shows.
    if (std::fabs(left) < 1e-4f) left = 0;
    return axis;
  };
  float x = step(yaw_);
  float y = step(pitch_);
  return {x, y};
}

float LookTurn::MainCameraDegreesPerUnit() {
  return DegreesPerUnitOf(eng::GameObject::FindWithTag("MainCamera"));
}

float LookTurn::DegreesPerUnitOf(const eng::GameObject* camera) {
  auto* look = camera ? camera->GetComponent<LookSmoother>() : nullptr;
  if (!look) return kDegreesPerUnit;
  float rate = look->sensitivity * look->degreesPerUnit;
  return std::isfinite(rate) && rate > 0 ? rate : kDegreesPerUnit;
}
