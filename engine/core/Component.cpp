/*
 * Gives components their calls by name, timed routines and enable switch. Names are looked up
 * through classInfo(), so the search starts at the object's real class; delayed calls then go to
 * the application's scheduler, routines to its routine runner, and CallMethod runs the method at
 * once. Stopping and querying routines does nothing when no application is current, while starting
 * them and the delayed calls need one.
 */
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

// Passing Component as its own base makes Define leave the base pointer null, which ends the chain
// of classes. The function-local static registers the class on the first call only.
const ClassInfo& Component::StaticClass() {
  static const ClassInfo& info = ClassRegistry::Define<Component, Component>("Component", nullptr, __FILE__);
  return info;
}

Component::~Component() { StopAllRoutines(); }

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new setting is kept even when no hook can run now; GameObject::RefreshActive reads it when
  // the object is next switched on.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) return;
  // A component enabled before its Awake is left to the code that wakes it, which runs OnEnable
  // afterwards. The hooked flag is set before the hook, so a nested SetEnabled sees the current
  // state and the hooks stay paired.
  if (enabled && awoken_ && !enableHooked_) {
    enableHooked_ = true;
    OnEnable();
    if (!started_) Application::Current().world().QueueStart(this);
  } else if (!enabled && enableHooked_) {
    enableHooked_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::string_view method, float delay) {
  const MethodInfo* m = classInfo().FindMethod(method);
  if (!m) {
    Log::Line(LogLevel::Error, "Invoke: ", classInfo().name, " has no method '", method, "'");
    return;
  }
  Application& app = Application::Current();
  // A negative delay counts as zero, and the final 0 is the repeat rate of a call made once.
  app.scheduler().Schedule(*this, *m, app.clock().time() + std::max(0.0f, delay), 0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  const MethodInfo* m = classInfo().FindMethod(method);
  if (!m) {
    Log::Line(LogLevel::Error, "InvokeRepeating: ", classInfo().name, " has no method '", method, "'");
    return;
  }
  // The negated test catches NaN as well as zero and negative rates; all become 0, the same value
  // Invoke passes.
  if (!(repeatRate > 0)) {
    Log::Line(LogLevel::Error, "InvokeRepeating '", method, "': repeat rate ", repeatRate,
              " must be above 0; calling it once");
    repeatRate = 0;
  }
  Application& app = Application::Current();
  app.scheduler().Schedule(*this, *m, app.clock().time() + std::max(0.0f, delay), repeatRate);
}

void Component::CancelInvoke() { Application::Current().scheduler().Cancel(*this); }

void Component::CancelInvoke(std::string_view method) {
  // An empty name cancels nothing; cancelling everything takes the overload without a name.
  if (method.empty()) return;
  Application::Current().scheduler().Cancel(*this, method);
}

bool Component::IsInvoking() const { return Application::Current().scheduler().IsPending(*this); }

bool Component::IsInvoking(std::string_view method) const {
  return !method.empty() && Application::Current().scheduler().IsPending(*this, method);
}

RoutineId Component::StartRoutine(Routine routine, std::string_view name) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
    Log::Line(LogLevel::Warning, "routine '", name, "' not started: '",
              gameObject_ ? gameObject_->name() : std::string("?"), "' is inactive");
    return {};
  }
  return Application::Current().routines().Start(*this, std::move(routine), std::string(name));
}

RoutineId Component::StartRoutine(std::string_view name) {
  const ClassInfo::RoutineStarter* starter = classInfo().FindRoutine(name);
  if (!starter) {
    Log::Line(LogLevel::Error, "StartRoutine: ", classInfo().name, " has no routine '", name, "'");
    return {};
  }
  // The starter builds the routine from this component, then the other overload applies the active
  // check, so a refused start still calls the starter.
  return StartRoutine((*starter)(*this), name);
}

void Component::StopRoutine(std::string_view name) {
  Application* app = Application::TryCurrent();
  if (!app) return;
  // Walks a copy, so the loop stays valid if Stop changes routines_. Several routines may share a
  // name, and each match is stopped.
  auto ids = routines_;
  for (RoutineId id : ids) {
    const std::string* n = app->routines().NameOf(id);
    if (n && *n == name) app->routines().Stop(id);
  }
}

void Component::StopRoutine(RoutineId id) {
  if (Application* app = Application::TryCurrent()) app->routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  Application* app = Application::TryCurrent();
  if (!app) return;
  auto ids = routines_;
  for (RoutineId id : ids) app->routines().Stop(id);
}

bool Component::IsRoutineRunning(std::string_view name) const {
  Application* app = Application::TryCurrent();
  if (!app) return false;
  for (RoutineId id : routines_) {
    const std::string* n = app->routines().NameOf(id);
    if (n && *n == name && app->routines().IsRunning(id)) return true;
  }
  return false;
}

// False means only that the class has no such method. Neither the enabled flag nor the object's
// active state is checked.
bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  const MethodInfo* m = classInfo().FindMethod(method);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

}  // namespace eng
