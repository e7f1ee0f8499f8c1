/*
 * Turns by a fixed step per Update: speed 0.1 gives 3 degrees.
 */
#include "game/presentation/RotatorByFrame.h"

#include "engine/core/GameObject.h"

ENG_DEFINE_COMPONENT(rotator, eng::Component) {}

void rotator::Update() { transform().Rotate(eng::Vector3{0, 0, speed * 30}); }
