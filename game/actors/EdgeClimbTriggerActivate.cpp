/*
 * Enables the linked box collider whatever enters, without a tag check; an unset link is ignored
 * and nothing here disables it again.
 */
#include "game/actors/EdgeClimbTriggerActivate.h"

#include "engine/physics/BoxCollider.h"

using namespace eng;

ENG_DEFINE_COMPONENT(EdgeClimbTriggerActivate, Component) {}

void EdgeClimbTriggerActivate::Visit(FieldVisitor& v) { v.Field("triggerToActivate", triggerToActivate); }

void EdgeClimbTriggerActivate::OnTriggerEnter(GameObject& /*other*/) {
  if (BoxCollider* trigger = triggerToActivate.get()) trigger->SetEnabled(true);
}
