/*
 * Registers sShowcube by name and activates the cube when one is set.
 */
#include "game/presentation/showcube.h"

ENG_DEFINE_COMPONENT(showcube, eng::Component) { c.Method("sShowcube", &showcube::sShowcube); }

void showcube::sShowcube() {
  if (eng::GameObject* o = cube.get()) o->SetActive(true);
}
