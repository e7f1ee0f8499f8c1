/*
 * Fills in the references of a player's rig step by step, each found part leading to the next: the
 * player's own components, the tagged camera, the controller above it, the weapon object that
 * controller holds, and the components on that object. Steps look only for what is still empty,
 * apart from the main camera, so a later call can complete what an earlier one could not find.
 */
#include "kit/weapons/RigParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "kit/fps/CameraController.h"
#include "kit/fps/Ironsights.h"
#include "kit/fps/LookSmoother.h"
#include "kit/fps/PlayerInput.h"
#include "kit/fps/ScreenFade.h"
#include "kit/fps/Walker.h"
#include "kit/fps/WeaponPivot.h"
#include "kit/weapons/WeaponSet.h"

using namespace eng;

void RigParts::Find(GameObject& self, const char* owner) {
  if (!input) input = self.GetComponent<PlayerInput>();
  if (!walker) walker = self.GetComponent<Walker>();

  Camera* cam = nullptr;
  if (GameObject* tagged = GameObject::FindWithTag("MainCamera")) cam = tagged->GetComponent<Camera>();
  if (cam) {
    // The tagged camera takes precedence; the controller's object stands in further down only
    // while this is still empty.
    mainCamera = &cam->gameObject();
    if (!look) look = cam->gameObject().GetComponent<LookSmoother>();
    if (!cameraControl) cameraControl = cam->gameObject().GetComponentInParent<CameraController>();
  }
  if (!cameraControl)
    if (GameObject* o = GameObject::Find("FpsCamera")) cameraControl = o->GetComponent<CameraController>();
  if (CameraController* cc = cameraControl.get()) {
    if (!weaponObject) weaponObject = cc->weaponObj;
    if (!mainCamera) mainCamera = &cc->gameObject();
  }
  if (GameObject* w = weaponObject.get()) {
    if (!weapons) weapons = w->GetComponent<WeaponSet>();
    if (!sights) sights = w->GetComponent<Ironsights>();
    if (!pivot) pivot = w->GetComponent<WeaponPivot>();
  }
  if (GameObject* f = fadeObject.get(); f && !fade) fade = f->GetComponent<ScreenFade>();

  // Only these four are reported; the look smoother, sights, pivot and fade may be absent without
  // a log line.
  if (!input || !walker || !cameraControl || !weapons)
    Log::Warning(std::string(owner) + " on '" + self.name() + "': part of the rig is missing (" +
                 (input ? "" : "input ") + (walker ? "" : "walker ") + (cameraControl ? "" : "camera controller ") +
                 (weapons ? "" : "weapon set") + "); what needs it stays still");
}

Weapon* RigParts::weapon() const {
  WeaponSet* set = weapons.get();
  return set ? set->CurrentWeaponBehaviorComponent : nullptr;
}
