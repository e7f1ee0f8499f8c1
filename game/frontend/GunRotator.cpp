/*
 * Turns its object each frame by an angle in proportion to the frame's length: 0.02 s at speed 2
 * gives 1.2 degrees.
 */
#include "game/frontend/GunRotator.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"

ENG_DEFINE_COMPONENT(GunRotator, eng::Component) {}

void GunRotator::Visit(eng::FieldVisitor& v) { v.Field("speed", speed); }

void GunRotator::Update() {
  transform().Rotate(eng::Vector3{0, 1, 0}, speed * kDegreesPerSecond * eng::Time::unscaledDeltaTime());
}
