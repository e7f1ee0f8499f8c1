/*
 * Start finds the camera and may launch the rise; LateUpdate then re-aims the object every frame,
 * or leaves it alone without a camera.
 */
#include "game/presentation/CameraFacingBillboard.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/presentation/LocalPlace.h"

ENG_DEFINE_COMPONENT(CameraFacingBillboard, eng::Component) {}

void CameraFacingBillboard::Start() {
  if (!m_Camera)
    if (eng::GameObject* main = eng::GameObject::FindWithTag("MainCamera")) m_Camera = main->GetComponent<eng::Camera>();
  if (Tweening)
    LocalPlace::MoveTo(gameObject(), LocalPlace::Get(gameObject()) + eng::Vector3{0, 2, 0}, 2)
        .SetDelay(0.3f)
        .SetEase(eng::Ease::OutExpo)
        .SetIgnoreTimeScale();
}

void CameraFacingBillboard::LateUpdate() {
  const eng::Camera* camera = m_Camera.get();
  if (!camera) return;
  const eng::Transform& eye = camera->transform();
  // Looking along the camera's forward, not at its position, keeps the object parallel to the view
  // wherever it stands.
  transform().LookAt(transform().position() + eye.forward(), eye.up());
}
