/*
 * Turns the target each Update by frame time; the length of `dir` scales the speed, so (0, 2, 0)
 * doubles it.
 */
#include "game/presentation/Rotator.h"

#include "engine/core/Clock.h"

ENG_DEFINE_COMPONENT(Rotator, eng::Component) {}

void Rotator::Visit(eng::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("dir", dir);
  v.Field("speed", speed);
}

void Rotator::Start() { target = &gameObject(); }

void Rotator::Update() {
  if (eng::GameObject* t = target.get()) t->transform().Rotate(dir * (speed * eng::Time::deltaTime()));
}
