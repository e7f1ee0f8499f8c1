/*
 * Spends each frame's travel distance along the path, carrying what is left at one point over to
 * the next leg.
 */
#include "kit/path/PathMover.h"

#include "engine/core/Clock.h"
#include "kit/path/WaypointPath.h"

ENG_DEFINE_COMPONENT(PathMover, eng::Component) {
  c.Method("Pause", &PathMover::Pause);
  c.Method("Resume", &PathMover::Resume);
  c.Method("Stop", &PathMover::Stop);
  c.Method("ChangeSpeed", &PathMover::ChangeSpeed);
}

void PathMover::Visit(eng::FieldVisitor& v) {
  v.Field("path", path);
  v.Field("speed", speed);
  v.Field("loop", loop);
  v.Field("moving", moving);
}

void PathMover::Stop() {
  moving = false;
  next_ = 0;
  // Resume alone does not restart a finished path, since Update returns while this is set.
  finished_ = false;
}

void PathMover::Update() {
  if (!moving || finished_ || !path || path->count() == 0) return;
  float budget = speed * eng::Time::deltaTime();
  // A fast mover may pass several points in one frame.
  while (budget > 0 && !finished_) {
    eng::GameObject* target = path->point(next_);
    if (!target) {
      // A point that is gone ends the run, even on a looping path.
      finished_ = true;
      break;
    }
    eng::Vector3 here = transform().position();
    eng::Vector3 to = target->transform().position() - here;
    float distance = glm::length(to);
    if (distance > budget) {
      // Here the distance exceeds a positive budget, so the divisor is never zero.
      transform().SetPosition(here + to * (budget / distance));
      break;
    }
    transform().SetPosition(target->transform().position());
    // With a budget of 3 and a point 2 away, the mover lands on the point and 1 goes to the next
    // leg.
    budget -= distance;
    if (++next_ >= path->count()) {
      if (loop) next_ = 0;
      else finished_ = true;
    }
  }
}
