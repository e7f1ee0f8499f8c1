/*
 * Schedules the object's destruction once, at Start, after the configured delay.
 */
#include "kit/presentation/SelfDestruct.h"

#include "engine/core/GameObject.h"

ENG_DEFINE_COMPONENT(SelfDestruct, eng::Component) {}

void SelfDestruct::Start() { eng::GameObject::Destroy(&gameObject(), seconds); }
