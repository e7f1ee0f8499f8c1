/*
 * Holds one agent's settings and the state of its walk, and leaves pathfinding and crowd
 * membership to the NavModule, which is looked up afresh on each call. Awake and the setters go
 * through ClampFields, which also marks the crowd's copy of the settings stale. SetDestination
 * clears the previous walk before it asks the module for a new one. With no module running, a
 * destination is refused, while a warp still writes the transform directly.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavModule.h"

namespace eng {

ENG_DEFINE_COMPONENT(NavMeshAgent, eng::Component) {}

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Scene numbers a walker cannot use (negative, NaN, absurd) become the nearest sane one.
float Sane(const GameObject& o, const char* name, float v, float least, float most, float fallback) {
  float fixed = v;
  // NaN has to be caught first, since it fails both comparisons below and would be returned
  // unchanged. With speed's limits, -2 becomes 0 and 5000 becomes 1000, but infinity becomes the
  // fallback 3.5, not the upper limit.
  if (!std::isfinite(v)) fixed = fallback;
  else if (v < least) fixed = least;
  else if (v > most) fixed = most;
  else return v;
  Log::Line(LogLevel::Warning, "nav: ", o.name(), ": agent ", name, " ", v, " is out of range; using ", fixed);
  return fixed;
}
}  // namespace

void NavMeshAgent::ClampFields() {
  speed = Sane(gameObject(), "speed", speed, 0, 1000, 3.5f);
  acceleration = Sane(gameObject(), "acceleration", acceleration, 0.01f, 10000, 8);
  angularSpeed = Sane(gameObject(), "angular speed", angularSpeed, 0, 100000, 120);
  stoppingDistance = Sane(gameObject(), "stopping distance", stoppingDistance, 0, 1000, 0);
  radius = Sane(gameObject(), "radius", radius, 0.05f, 100, 0.5f);
  height = Sane(gameObject(), "height", height, 0.05f, 100, 2);
  // Set even when no value had to be corrected, because a setter may have stored a valid new one.
  paramsDirty_ = true;
}

void NavMeshAgent::Awake() { ClampFields(); }

void NavMeshAgent::SetSpeed(float v) {
  speed = v;
  ClampFields();
}
void NavMeshAgent::SetAcceleration(float v) {
  acceleration = v;
  ClampFields();
}
void NavMeshAgent::SetStoppingDistance(float v) {
  stoppingDistance = v;
  ClampFields();
}
void NavMeshAgent::SetAngularSpeed(float v) {
  angularSpeed = v;
  ClampFields();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!Finite(target)) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": destination is not a finite point; ignored");
    return false;
  }
  destination_ = target;
  hasDestination_ = true;
  arrived_ = false;
  hasPath_ = false;
  // Starting both distances at infinity lets any finite distance count as getting closer on the
  // new walk.
  remaining_ = std::numeric_limits<float>::infinity();
  closest_ = remaining_;
  stalled_ = 0;
  NavModule* nav = Application::Find<NavModule>();
  if (!nav) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": no navigation module runs; the agent stays");
    hasDestination_ = false;
    return false;
  }
  return nav->Request(*this);
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped == stopped_) return;
  stopped_ = stopped;
  NavModule* nav = Application::Find<NavModule>();
  if (!nav) return;
  if (stopped) {
    // Halting leaves the destination fields here untouched. On resuming, a new request is made
    // only if the target was marked stale.
    nav->Halt(*this);
  } else if (targetDirty_) {
    nav->Request(*this);
  }
}

float NavMeshAgent::remainingDistance() const {
  // The stored distance starts at 0, which would otherwise read as already there for an agent
  // never sent anywhere.
  if (!hasDestination_) return std::numeric_limits<float>::infinity();
  return remaining_;
}

void NavMeshAgent::Warp(const Vector3& position) {
  if (!Finite(position)) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": warp to a non-finite point ignored");
    return;
  }
  if (NavModule* nav = Application::Find<NavModule>()) nav->Warp(*this, position);
  else transform().SetPosition(position);
}

void NavMeshAgent::OnEnable() {
  if (NavModule* nav = Application::Find<NavModule>()) nav->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (NavModule* nav = Application::Find<NavModule>()) nav->RemoveAgent(this);
}

void NavMeshAgent::Visit(FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("acceleration", acceleration);
  v.Field("angularSpeed", angularSpeed);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("radius", radius);
  v.Field("height", height);
}

}  // namespace eng
