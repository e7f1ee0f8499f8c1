#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
}

// A sign or marker that always faces the way the camera looks; with `Tweening` it also
// rises 2 units over 2 s shortly after it appears, paused game or not.
class CameraFacingBillboard : public eng::Component {
  ENG_COMPONENT(CameraFacingBillboard)

 public:
  eng::Ref<eng::Camera> m_Camera;  // the main camera when the scene leaves it empty
  bool Tweening = true;

  void Start() override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override {
    v.Field("m_Camera", m_Camera);
    v.Field("Tweening", Tweening);
  }
};
