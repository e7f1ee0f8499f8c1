/*
 * Start books Off by name, and Off asks for the whole object's destruction.
 */
#include "game/actors/destroyC.h"

#include "engine/core/GameObject.h"

using namespace eng;

ENG_DEFINE_COMPONENT(destroyC, Component) { c.Method("Off", &destroyC::Off); }

void destroyC::Start() { Invoke("Off", 10); }

void destroyC::Off() { GameObject::Destroy(&gameObject()); }
