/*
 * Runs in two halves each frame: Update times the turn of each target and moves targetIndex on,
 * and LateUpdate places the camera for the target that index names. The easing starts from the
 * camera's own transform, so a change of target needs no reset. switchTarget changes the list
 * itself and leaves the index and the timer alone.
 */
#include "game/frontend/SmoothFollowMainMenu.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

using namespace eng;

ENG_DEFINE_COMPONENT(SmoothFollowMainMenu, Component) {
  c.Method("switchTarget", &SmoothFollowMainMenu::switchTarget);
}

void SmoothFollowMainMenu::Visit(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("distance", distance);
  v.Field("height", height);
  v.Field("heightDamping", heightDamping);
  v.Field("rotationDamping", rotationDamping);
  v.Field("targetSwitchTime", targetSwitchTime);
  v.Field("extraTarget", extraTarget);
  v.Field("localHeight", localHeight);
  v.Field("lerpSpeed", lerpSpeed);
  v.Field("minFactor", minFactor);
  v.Field("Speed", Speed);
}

// Folding the difference into -180..180 gives the short way: from 350 to 10 it is -340, which
// becomes 20, so half way is 360. The result is not wrapped back below 360.
float SmoothFollowMainMenu::LerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * math::Clamp01(t);
}

void SmoothFollowMainMenu::Start() { localHeight = height; }

void SmoothFollowMainMenu::Update() {
  switchTime += Time::deltaTime();
  if (switchTime >= targetSwitchTime) {
    switchTime = 0;
    if (!target.empty()) targetIndex = (targetIndex + 1) % static_cast<int>(target.size());
  }
}

void SmoothFollowMainMenu::LateUpdate() {
  // Also covers an empty list, where index 0 is already past the end.
  if (targetIndex >= static_cast<int>(target.size())) return;
  const GameObject* t = target[static_cast<size_t>(targetIndex)].get();
  if (!t) return;
  const float dt = Time::deltaTime();
  const Vector3 at = t->transform().position();
  const float yaw = LerpAngle(transform().eulerAngles().y, t->transform().eulerAngles().y, rotationDamping * dt);
  const float y = math::Lerp(transform().position().y, at.y + height, math::Clamp01(heightDamping * dt));
  Vector3 place = at - math::FromEuler({0, yaw, 0}) * math::kForward * distance;
  // Replaces the height that came with the offset, so height eases at its own rate.
  place.y = y;
  transform().SetPosition(place);
  transform().LookAt(at);
}

void SmoothFollowMainMenu::switchTarget() {
  if (target.empty()) target.emplace_back();
  target[0] = extraTarget;
}
