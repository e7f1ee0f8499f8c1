/*
 * Places this object at the player's eye, then sets the camera back from it and eases the camera's
 * field of view. Start must run first: it finds the camera and the walker and corrects bad
 * settings, and without a player or camera it sets `inert_`, after which LateUpdate does nothing.
 * Distance, third-person blend and field of view each ease toward a target picked from the current
 * flags.
 */
#include "kit/fps/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "kit/fps/Walker.h"

ENG_DEFINE_COMPONENT(CameraController, eng::Component) {}

void CameraController::Visit(eng::FieldVisitor& v) {
  v.Field("thirdPersonActive", thirdPersonActive);
  v.Field("zoomDistance", zoomDistance);
  v.Field("thirdPersonDistance", thirdPersonDistance);
  v.Field("thirdPersonHeight", thirdPersonHeight);
  v.Field("normalFov", normalFov);
  v.Field("zoomFov", zoomFov);
  v.Field("fovSpeed", fovSpeed);
  v.Field("distanceSpeed", distanceSpeed);
  v.Field("weaponObj", weaponObj);
  v.Field("playerObj", playerObj);
}

void CameraController::Start() {
  if (playerObj) walker_ = playerObj->GetComponent<Walker>();
  camera_ = gameObject().GetComponentInChildren<eng::Camera>(true);
  if (!playerObj || !camera_) {
    eng::Log::Line(eng::LogLevel::Warning, "CameraController on '", gameObject().name(), "' has no ",
                   !playerObj ? "playerObj" : "camera below it", "; the view will not follow");
    inert_ = true;
    return;
  }
  auto fov = [](float& value, const char* name) {
    // A NaN fails both comparisons, so it is replaced too.
    if (value > 1 && value < 179) return;
    eng::Log::Line(eng::LogLevel::Warning, "CameraController: ", name, " ", value, " refused; using 60");
    value = 60;
  };
  fov(normalFov, "normalFov");
  fov(zoomFov, "zoomFov");
  thirdPersonDistance = std::max(0.0f, thirdPersonDistance);
  camera_->fieldOfView = normalFov;
}

// Late, after the walker moved and the look turned the body, so the view never lags a frame.
void CameraController::LateUpdate() {
  if (inert_) return;
  eng::Camera* cam = camera_.get();
  eng::GameObject* player = playerObj.get();
  if (!cam || !player) return;
  const float dt = eng::Time::unscaledDeltaTime();
  const bool paused = eng::Time::timeScale() <= 0;
  // Share of the remaining gap to close this frame, the same over time at any frame rate: at rate
  // 10, one frame of 0.1 s closes about 63%, and so do two of 0.05 s. Unscaled time runs on during
  // a pause, so a pause must give 0 explicitly.
  auto ease = [&](float rate) { return paused ? 0.0f : 1 - std::exp(-rate * dt); };

  const eng::Transform& body = player->transform();
  const Walker* walker = walker_.get();
  const float eye = walker ? walker->eyeHeight() : 1.6f;
  const eng::Vector3 at = body.position() + eng::Vector3{0, eye, 0};
  const eng::Quaternion facing = body.rotation();
  // Standing still leaves the camera's subtree unmoved, for whatever skips unmoved things.
  if (transform().position() != at || transform().rotation() != facing)
    transform().SetPositionAndRotation(at, facing);

  const float target = thirdPersonActive ? thirdPersonDistance + (zoomed ? zoomDistance : 0) : 0;
  currentDistance += (target - currentDistance) * ease(distanceSpeed);
  // Easing alone only creeps toward the target; the snap lets `orbit` settle, so the position
  // check below can find it unchanged.
  if (std::abs(target - currentDistance) < 1e-3f) currentDistance = target;
  // Third person orbits the eye: the camera's own pitch swings it up and down behind.
  eng::Transform& camT = cam->transform();
  const float blendTarget = thirdPersonActive ? 1.0f : 0.0f;
  thirdPersonBlend_ += (blendTarget - thirdPersonBlend_) * ease(distanceSpeed);
  if (std::abs(blendTarget - thirdPersonBlend_) < 1e-3f) thirdPersonBlend_ = blendTarget;
  // With the camera pitched 30 degrees down, distance 3, height 0.4 and blend 1, the turned offset
  // is (0, 1.5, -2.6) and the orbit (0, 1.9, -2.6).
  const eng::Vector3 orbit = eng::Vector3{0, thirdPersonHeight * thirdPersonBlend_, 0} +
                             camT.localRotation() * eng::Vector3{0, 0, -currentDistance};
  // A camera on this very object is left alone, since a local position written here would
  // overwrite the eye position set above.
  if (&cam->gameObject() != &gameObject() && camT.localPosition() != orbit) camT.SetLocalPosition(orbit);

  const float fovTarget = zoomed ? zoomFov : normalFov;
  cam->fieldOfView += (fovTarget - cam->fieldOfView) * ease(fovSpeed);
  if (std::abs(fovTarget - cam->fieldOfView) < 1e-2f) cam->fieldOfView = fovTarget;
}
