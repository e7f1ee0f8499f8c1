/*
 * Uses a per-instance flag to tell the first enabling from later ones; nothing here switches the
 * look back on or clears the flag.
 */
#include "game/actors/DisableCameraMovement.h"

#include "engine/core/Log.h"
#include "kit/fps/LookSmoother.h"

using namespace eng;

ENG_DEFINE_COMPONENT(DisableCameraMovement, Component) {}

void DisableCameraMovement::Visit(FieldVisitor& v) { v.Field("SmoothMouseLook", SmoothMouseLook); }

void DisableCameraMovement::OnEnable() {
  if (!hasInitialized) {
    hasInitialized = true;
    return;
  }
  if (LookSmoother* look = SmoothMouseLook.get()) look->SetEnabled(false);
  Log::Info("DisableCameraMovement triggered");
}
