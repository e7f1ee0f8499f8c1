/*
 * Each frame the animator's current state name picks a shot, and the state's progress gives the
 * camera's place along that shot's points.
 */
#include "kit/presentation/CameraShot.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace eng;

ENG_DEFINE_COMPONENT(CameraShot, Component) {}

void CameraShot::Shot::Visit(FieldVisitor& v) {
  v.Field("state", state);
  v.Field("points", points);
  v.Field("lookAt", lookAt);
}

void CameraShot::Visit(FieldVisitor& v) { v.Field("shots", shots); }

Vector3 CameraShot::Along(const std::vector<Vector3>& points, float t) {
  if (points.empty()) return {0, 0, 0};
  // Written as a negation so that a NaN `t` also gives the first point.
  if (points.size() == 1 || !(t > 0)) return points.front();
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  // A total of zero means all the points coincide, leaving no leg to divide by.
  if (!(total > 0) || t >= 1) return points.back();
  float left = t * total;
  for (size_t i = 1; i < points.size(); ++i) {
    const float leg = glm::length(points[i] - points[i - 1]);
    // For points at 0, 2 and 8 on a line and t = 0.5, 4 of 8 is left: the first leg takes 2, and
    // 2/6 of the second gives 4.
    if (left <= leg && leg > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / leg);
    left -= leg;
  }
  // Reached when rounding leaves a remainder after the last leg.
  return points.back();
}

void CameraShot::Start() { animator_ = gameObject().GetComponent<Animator>(); }

void CameraShot::Update() {
  Animator* animator = animator_.get();
  if (!animator) return;
  const std::string& state = animator->currentStateName();
  for (const Shot& shot : shots) {
    if (shot.state != state || shot.points.empty()) continue;
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    const Vector3 at = Along(shot.points, t);
    Vector3 look = shot.lookAt - at;
    transform().SetPosition(at);
    // A camera almost on its point of interest keeps its rotation, as so short a vector gives no
    // usable direction.
    if (glm::length(look) > 1e-3f) transform().SetRotation(math::LookRotation(glm::normalize(look), {0, 1, 0}));
    return;
  }
}
