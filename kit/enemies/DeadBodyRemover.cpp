/*
 * Counts down on the game clock once Begin is called, then reports the body cleared and destroys
 * its own object. Until then Update does nothing.
 */
#include "kit/enemies/DeadBodyRemover.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kit/combat/ReachReport.h"

ENG_DEFINE_COMPONENT(DeadBodyRemover, eng::Component) { c.Method("Begin", &DeadBodyRemover::Begin); }

void DeadBodyRemover::Visit(eng::FieldVisitor& v) { v.Field("removeAfter", removeAfter); }

void DeadBodyRemover::Begin() {
  // A repeated call must not push the removal time back.
  if (counting_) return;
  if (!(removeAfter >= 0)) {
    eng::Log::Line(eng::LogLevel::Warning, "DeadBodyRemover on '", gameObject().name(), "': removeAfter ",
                   removeAfter, " taken as 0");
    removeAfter = 0;
  }
  counting_ = true;
  removeAt_ = eng::Time::time() + removeAfter;
}

void DeadBodyRemover::Update() {
  if (!counting_ || eng::Time::time() < removeAt_) return;
  // Cleared first, so a further Update cannot report the same body twice.
  counting_ = false;
  ReachReport::Report(ReachReport::Event::BodyCleared);
  eng::GameObject::Destroy(&gameObject());
}
