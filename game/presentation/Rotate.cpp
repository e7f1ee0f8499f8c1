/*
 * Accumulates the heading in `angle` and overwrites the world rotation, so other turns do not
 * last.
 */
#include "game/presentation/Rotate.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

ENG_DEFINE_COMPONENT(Rotate, eng::Component) {}

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += eng::Time::deltaTime() * 100;
  transform().SetEulerAngles(angle);
}
