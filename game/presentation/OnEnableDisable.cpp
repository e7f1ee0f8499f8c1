/*
 * Mirrors this object's enabled state onto both objects, skipping empty references.
 */
#include "game/presentation/OnEnableDisable.h"

ENG_DEFINE_COMPONENT(OnEnableDisable, eng::Component) {}

void OnEnableDisable::Switch(bool on) {
  for (eng::GameObject* o : {TempObj.get(), TempObj2.get()})
    if (o) o->SetActive(on);
}
