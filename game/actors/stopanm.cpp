/*
 * Start books off by name; off disables the Animator component alone and leaves the object active,
 * or logs a warning without one.
 */
#include "game/actors/stopanm.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace eng;

ENG_DEFINE_COMPONENT(stopanm, Component) { c.Method("off", &stopanm::off); }

void stopanm::Start() { Invoke("off", 4); }

void stopanm::off() {
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
  else Log::Line(LogLevel::Warning, "stopanm on '", gameObject().name(), "': no animator to stop");
}
