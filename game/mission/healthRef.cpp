/*
 * Publishes itself through instance in Awake, then hides HealthUI in Start if one is set.
 */
#include "game/mission/healthRef.h"

using namespace eng;

ENG_DEFINE_COMPONENT(healthRef, Component) {}

void healthRef::Visit(FieldVisitor& v) {
  v.Field("HealthUI", HealthUI);
  v.Field("DeathCrate", DeathCrate);
}

void healthRef::Awake() { instance = this; }

void healthRef::Start() {
  if (GameObject* ui = HealthUI.get()) ui->SetActive(false);
}
