#pragma once
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}  // namespace eng
class CameraController;
class Ironsights;
class LookSmoother;
class PlayerInput;
class ScreenFade;
class Walker;
class Weapon;
class WeaponPivot;
class WeaponSet;

// The parts of the first-person rig a player script drives, found once the rig is in
// place: the input and the walker on the player, the look smoother on the main camera and
// the camera controller above it (or on "FpsCamera"), the weapon object the controller
// holds with its weapon set, sights and pivot, and the screen fade on its object. Parts
// the scene set already are kept; a missing one is named in the log.
class RigParts {
 public:
  eng::Ref<PlayerInput> input;
  eng::Ref<Walker> walker;
  eng::Ref<LookSmoother> look;
  eng::Ref<CameraController> cameraControl;
  eng::Ref<eng::GameObject> mainCamera, weaponObject, fadeObject;
  eng::Ref<WeaponSet> weapons;
  eng::Ref<Ironsights> sights;
  eng::Ref<WeaponPivot> pivot;
  eng::Ref<ScreenFade> fade;

  // `owner` names the script in the log line.
  void Find(eng::GameObject& player, const char* owner);
  // The weapon in hand, or null.
  Weapon* weapon() const;
};
