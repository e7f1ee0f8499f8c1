/*
 * Applies the same world-space step each Update, without scaling by frame time.
 */
#include "game/presentation/RotateByFrame.h"

#include "engine/core/GameObject.h"

ENG_DEFINE_COMPONENT(rotate, eng::Component) {}

void rotate::Update() { transform().Rotate(eng::Vector3{XSpeed, YSpeed, ZSpeed}, eng::Space::World); }
