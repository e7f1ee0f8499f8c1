/*
 * Copies the target's x in LateUpdate, after moves made in Update; without a target it stays put.
 */
#include "game/actors/PlyrFollowCam.h"

using namespace eng;

ENG_DEFINE_COMPONENT(PlyrFollowCam, Component) {}

void PlyrFollowCam::Visit(FieldVisitor& v) { v.Field("target", target); }

void PlyrFollowCam::LateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  Vector3 at = transform().position();
  at.x = t->transform().position().x;
  transform().SetPosition(at);
}
