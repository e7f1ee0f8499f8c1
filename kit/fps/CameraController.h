#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Walker;
namespace eng {
class Camera;
}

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
  float thirdPersonHeight = 0.4f;  // how far above the eye the third-person view orbits
  float fovSpeed = 10;      // how quickly the field of view follows `zoomed` (per second)
  float distanceSpeed = 6;  // how quickly `currentDistance` follows its target (per second)

  void Start() override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;

  eng::Camera* camera() const { return camera_.get(); }

 private:
  eng::Ref<eng::Camera> camera_;
  eng::Ref<Walker> walker_;
  bool inert_ = false;
  float thirdPersonBlend_ = 0;  // 0 at the eye, 1 fully out behind it
};
