#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class LookSmoother;

// Locks the player's look whenever its object is switched on again; the first switch-on,
// as the scene starts, only arms it.
class DisableCameraMovement : public eng::Component {
  ENG_COMPONENT(DisableCameraMovement)

 public:
  eng::Ref<LookSmoother> SmoothMouseLook;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  bool hasInitialized = false;
};
