/*
 * Plays a state machine whose states, transitions and parameter definitions come from a shared
 * controller, while the component keeps its own values, current state and times. Setters only
 * store parameter values; Advance reads them once a frame to choose a transition, whereas Play
 * switches state at once. Ready loads the controller on first need, so calls work before Awake.
 * During a blend state_ is still the outgoing state and next_ the incoming one; -1 means none.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(Animator, eng::Component) {
  c.Method("SetTrigger", &Animator::SetTriggerNamed);
  c.Method("Play", &Animator::PlayNamed);
}

using Type = AnimatorParameterType;
using Op = AnimatorConditionOp;
using Warning = AnimatorController::Warning;

void Animator::Visit(FieldVisitor& v) {
  v.Field("controller", controllerName_);
  v.Field("updateMode", updateMode_, {"Normal", "UnscaledTime"});
  v.Field("speed", speed_);
  v.Field("keepAnimatorStateOnDisable", keepStateOnDisable_);
}

void Animator::Awake() { Ready(); }

void Animator::OnEnable() {
  if (AnimationSystem* anim = AnimationSystem::Current()) anim->Add(this);
}

void Animator::OnDisable() {
  if (AnimationSystem* anim = AnimationSystem::Current()) anim->Remove(this);
  // As a pooled enemy comes back from the pool: in its first state, parameters fresh.
  if (!keepStateOnDisable_ && loaded_) ResetToDefault();
}

// Only marks the controller as not loaded; the next call that goes through Ready fetches it and
// resets values and state.
void Animator::SetController(std::string_view name) {
  controllerName_ = std::string(name);
  controller_.reset();
  loaded_ = false;
  saidNoController_ = false;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  controllerName_ = controller_ ? controller_->name() : std::string();
  // Keeps Ready from looking the name up and replacing the object given here.
  loaded_ = true;
  saidNoController_ = false;
  ResetToDefault();
}

const AnimatorController* Animator::controller() { return Ready() ? controller_.get() : nullptr; }

void Animator::Load() {
  // Set before the lookup, so a failed load is not tried again on every call.
  loaded_ = true;
  controller_.reset();
  AnimationSystem* anim = AnimationSystem::Current();
  if (!controllerName_.empty() && anim) controller_ = anim->Controller(controllerName_);
  ResetToDefault();
}

bool Animator::Ready() {
  if (!loaded_) Load();
  return controller_ != nullptr;
}

// Rebuilds values_ in the order of the controller's parameters, so one index serves both lists. A
// trigger starts unset whatever its default says.
void Animator::ResetToDefault() {
  values_.clear();
  state_ = -1;
  next_ = -1;
  time_ = 0;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) {
    Value v;
    v.f = p.defaultValue;
    v.i = static_cast<int>(std::lround(p.defaultValue));
    v.b = p.type != Type::Trigger && p.defaultValue != 0;
    values_.push_back(v);
  }
  Enter(controller_->defaultState(), 0);
}

// Drops any blend under way. time_ is in seconds: entering a 2 s state at 0.5 sets it to 1.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  next_ = -1;
  justEntered_ = true;
  time_ = state >= 0 ? normalizedTime * controller_->states()[state].length : 0;
}

// The id is an index into the current controller's parameters, so it must be asked for again after
// a change of controller. The -1 for a failure can be passed on: Typed turns it away without a
// second message.
int Animator::ParameterId(std::string_view name) {
  if (!Ready()) {
    if (!saidNoController_)
      Log::Line(LogLevel::Warning, "animator on '", gameObject().name(), "' has no controller",
                controllerName_.empty() ? std::string() : " ('" + controllerName_ + "' did not load)",
                "; parameter '", name, "' ignored");
    saidNoController_ = true;
    return -1;
  }
  int id = controller_->FindParameter(name);
  if (id < 0 && controller_->FirstWarning(Warning::MissingParameter, name))
    Log::Line(LogLevel::Warning, "animator '", controller_->name(), "': no parameter '", name,
              "' (asked by '", gameObject().name(), "'); ignored");
  return id;
}

// Takes two types because GetBool reads triggers as well as bools; the other callers pass the same
// type twice.
bool Animator::Typed(int id, Type a, Type b, const char* call) {
  if (!Ready() || id < 0 || id >= static_cast<int>(values_.size())) return false;
  const auto& p = controller_->parameters()[id];
  if (p.type == a || p.type == b) return true;
  if (controller_->FirstWarning(Warning::WrongType, p.name))
    Log::Line(LogLevel::Warning, "animator '", controller_->name(), "': ", call, " on parameter '",
              p.name, "' of another type; ignored");
  return false;
}

void Animator::SetTrigger(int id) {
  // Stays set until a transition uses it up, ResetTrigger clears it or the animator is reset.
  if (Typed(id, Type::Trigger, Type::Trigger, "SetTrigger")) values_[id].b = true;
}
void Animator::ResetTrigger(int id) {
  if (Typed(id, Type::Trigger, Type::Trigger, "ResetTrigger")) values_[id].b = false;
}
void Animator::SetBool(int id, bool v) {
  if (Typed(id, Type::Bool, Type::Bool, "SetBool")) values_[id].b = v;
}
void Animator::SetFloat(int id, float v) {
  if (!Typed(id, Type::Float, Type::Float, "SetFloat")) return;
  // A NaN stored here would make every Greater and Less test false; the old value stays instead.
  if (std::isfinite(v)) values_[id].f = v;
  else if (controller_->FirstWarning(Warning::WrongType, controller_->parameters()[id].name))
    Log::Line(LogLevel::Warning, "animator '", controller_->name(), "': SetFloat ", v, " refused");
}
void Animator::SetInteger(int id, int v) {
  if (Typed(id, Type::Int, Type::Int, "SetInteger")) values_[id].i = v;
}
bool Animator::GetBool(int id) { return Typed(id, Type::Bool, Type::Trigger, "GetBool") && values_[id].b; }
float Animator::GetFloat(int id) { return Typed(id, Type::Float, Type::Float, "GetFloat") ? values_[id].f : 0.0f; }
int Animator::GetInteger(int id) { return Typed(id, Type::Int, Type::Int, "GetInteger") ? values_[id].i : 0; }

void Animator::SetSpeed(float speed) {
  // One NaN added to time_ would stay there through every later frame.
  if (!std::isfinite(speed)) {
    Log::Line(LogLevel::Error, "animator on '", gameObject().name(), "': speed ", speed, " refused");
    return;
  }
  speed_ = speed;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!Ready()) return;
  int s = controller_->FindState(state);
  if (s < 0) {
    if (controller_->FirstWarning(Warning::MissingState, state))
      Log::Line(LogLevel::Warning, "animator '", controller_->name(), "': no state '", state,
                "' to play (asked by '", gameObject().name(), "')");
    return;
  }
  // Restarts the state even when it is already the current one.
  Enter(s, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
}

const std::string& Animator::currentStateName() {
  static const std::string none;
  return Ready() && state_ >= 0 ? controller_->states()[state_].name : none;
}

bool Animator::IsInState(std::string_view state) {
  return Ready() && state_ >= 0 && controller_->states()[state_].name == state;
}

// Not wrapped for loops: 5 s into a 2 s state gives 2.5.
float Animator::normalizedTime() {
  return Ready() && state_ >= 0 ? time_ / controller_->states()[state_].length : 0.0f;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  const Value& v = values_[c.parameter];
  const bool isInt = controller_->parameters()[c.parameter].type == Type::Int;
  const float number = isInt ? static_cast<float>(v.i) : v.f;
  switch (c.op) {
    case Op::If: return v.b;
    case Op::IfNot: return !v.b;
    case Op::Greater: return number > c.threshold;
    case Op::Less: return number < c.threshold;
    // Whole numbers are compared, so a threshold of 2.6 matches 3.
    case Op::Equals: return v.i == static_cast<int>(std::lround(c.threshold));
    case Op::NotEquals: return v.i != static_cast<int>(std::lround(c.threshold));
  }
  return false;
}

bool Animator::ExitReached(const AnimatorController::Transition& t, float before, float now) const {
  if (!t.hasExitTime) return true;
  const float e = t.exitTime;
  if (now < e) return false;
  // Without a loop the exit stays reached, so a condition that comes true later can still fire.
  if (!controller_->states()[state_].loop) return true;
  // Looping: the exit point comes round again every loop; only the frame that passes it counts.
  return std::floor(now - e) > std::floor(before - e);
}

void Animator::Advance(float deltaTime) {
  // Written this way round, the test turns away a NaN step as well as zero and negative ones.
  if (!(deltaTime > 0) || !Ready() || state_ < 0) return;
  const auto& states = controller_->states();
  const float length = states[state_].length;
  // A state just entered counts as starting a hair before 0, so an exit time of 0 is met.
  const float before = justEntered_ ? -1e-6f : time_ / length;
  justEntered_ = false;
  time_ += deltaTime * states[state_].speed * speed_;
  const float now = time_ / length;

  if (next_ >= 0) {
    nextTime_ += deltaTime * states[next_].speed * speed_;
    // Counted by the size of the speed, so a blend also ends when playing backward. No transition
    // is looked at until then, and triggers set meanwhile wait.
    blendLeft_ -= deltaTime * std::abs(speed_);
    // The small margin keeps a rounding remainder from costing one more frame.
    if (blendLeft_ > 1e-6f) return;
    // The state coming in carries on from where the blend left it; its exit times count
    // from the next frame.
    state_ = next_;
    // If the blend left a state at 0.4 and its exit time is 0.25, a looping state waits for 1.25
    // while one that does not loop may leave next frame.
    time_ = nextTime_;
    next_ = -1;
    return;
  }

  // Transitions from any state are tried first, then those of the current state, each in the
  // controller's order. The first that passes wins, and at most one is taken per frame.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions()) {
      const bool fromAny = t.from == AnimatorController::kAnyState;
      if (pass == 0 ? !fromAny : t.from != state_) continue;
      // With neither a condition nor an exit time it would fire on every frame.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      // Otherwise a condition that stays true would restart the current state again and again.
      if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!ExitReached(t, before, now)) continue;
      bool all = true;
      for (const auto& c : t.conditions) all = all && Holds(c);
      if (!all) continue;
      // Triggers are used up only once the whole transition has passed; a failed test leaves them
      // set for a later frame.
      for (const auto& c : t.conditions)
        if (controller_->parameters()[c.parameter].type == Type::Trigger) values_[c.parameter].b = false;
      // The blend starts counting down on the next frame, with the incoming state at 0 and the
      // outgoing one still running.
      if (t.duration > 0) {
        next_ = t.to;
        nextTime_ = 0;
        blendLeft_ = t.duration;
      } else {
        Enter(t.to, 0);
      }
      return;
    }
  }
}

}  // namespace eng
