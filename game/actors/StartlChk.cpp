/*
 * Disables one object's Canvas component and switches a second object off as a whole when Start
 * runs; the canvas's object itself is not switched, so its other components are left alone.
 */
#include "game/actors/StartlChk.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(StartlChk, Component) {}

void StartlChk::Visit(FieldVisitor& v) {
  v.Field("RPSCANVAS", RPSCANVAS);
  v.Field("Weapon", Weapon);
}

void StartlChk::Start() {
  if (GameObject* o = RPSCANVAS.get()) {
    if (auto* canvas = o->GetComponent<Canvas>()) canvas->SetEnabled(false);
    else Log::Line(LogLevel::Warning, "StartlChk: '", o->name(), "' has no Canvas to hide");
  }
  SceneObjects::Switch(Weapon, false);
}
