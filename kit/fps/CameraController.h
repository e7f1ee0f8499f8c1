#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Puts the main camera at the player's eye (first person) or behind and above the player
// (third person), and narrows the field of view while the weapon is raised.
class CameraController : public eng::Component {
  ENG_COMPONENT(CameraController)

 public:
  bool thirdPersonActive = false;
  float zoomDistance = 0;     // extra distance behind the eye while zoomed, third person
  float currentDistance = 0;  // distance behind the eye now
  float thirdPersonDistance = 3.0f;
  float normalFov = 60, zoomFov = 40;
  bool zoomed = false;  // written by whoever owns aiming, every frame
  eng::Ref<eng::GameObject> weaponObj, playerObj;

  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;
};
