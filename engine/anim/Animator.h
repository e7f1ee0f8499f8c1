#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

// Runs an AnimatorController for one object: parameter values, the current state and the
// time spent in it. Advanced once per frame after Update (and the frame's delayed calls
// and routines), by the animation system, on scaled time unless updateMode is
// UnscaledTime: at time scale 0 a normal animator is frozen, transitions included.
//
// normalizedTime is time in state / state length and keeps growing past 1, looping or
// not: its whole part counts the loops of a looping state, and a one-shot state that has
// reached 1 is holding its last pose. An exit time on a looping state below 1 recurs
// every loop (0.9 fires at 0.9, 1.9, ...); on a one-shot state it holds once reached.
//
// At most one transition fires per frame: those from any state first, then those from
// the current state, in file order. A transition with a duration blends: for that long the
// source stays the current state (its time running on) while the destination plays from
// 0 beside it, no other transition fires, and then the destination becomes the current
// state with the time it has played. A trigger stays set until a transition that tests it
// fires (which clears it) or ResetTrigger. Names are looked up on every call by name; a
// script that sets a parameter every frame resolves it once with ParameterId. Unknown
// parameter and state names are logged once per controller and otherwise ignored.
class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  // content/animators/<name>.json, read once per run.
  void SetController(std::string_view name);
  void SetController(std::shared_ptr<AnimatorController> controller);
  const AnimatorController* controller();

  int ParameterId(std::string_view name);  // -1 when unknown
  void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
  void SetBool(std::string_view name, bool v) { SetBool(ParameterId(name), v); }
  void SetFloat(std::string_view name, float v) { SetFloat(ParameterId(name), v); }
  void SetInteger(std::string_view name, int v) { SetInteger(ParameterId(name), v); }
  bool GetBool(std::string_view name) { return GetBool(ParameterId(name)); }
  float GetFloat(std::string_view name) { return GetFloat(ParameterId(name)); }
  int GetInteger(std::string_view name) { return GetInteger(ParameterId(name)); }
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool v);
  void SetFloat(int id, float v);
  void SetInteger(int id, int v);
  bool GetBool(int id);  // triggers read as set or not
  float GetFloat(int id);
  int GetInteger(int id);

  // Jumps to a state, `normalizedTime` into it, with no transition.
  void Play(std::string_view state, float normalizedTime = 0);
  const std::string& currentStateName();  // empty with no controller
  bool IsInState(std::string_view state);
  // Of the current state; during a blend, of the state being left.
  float normalizedTime();
  float timeInState() const { return time_; }
  // A transition with a duration is blending the current state into the next.
  bool IsInTransition() const { return next_ >= 0; }

  float speed() const { return speed_; }
  void SetSpeed(float speed);
  UpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

  // One frame of `deltaTime` seconds of the animator's clock; the animation system calls it.
  void Advance(float deltaTime);

  // For button bindings in scene files.
  void SetTriggerNamed(std::string name) { SetTrigger(name); }
  void PlayNamed(std::string state) { Play(state); }

  void Visit(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  bool Ready();
  void Load();
  void ResetToDefault();
  void Enter(int state, float normalizedTime);
  bool Typed(int id, AnimatorParameterType a, AnimatorParameterType b, const char* call);
  bool Holds(const AnimatorController::Condition& c) const;
  bool ExitReached(const AnimatorController::Transition& t, float before, float now) const;

  std::string controllerName_;
  UpdateMode updateMode_ = UpdateMode::Normal;
  float speed_ = 1;
  bool keepStateOnDisable_ = false;

  std::shared_ptr<AnimatorController> controller_;
  bool loaded_ = false;
  bool saidNoController_ = false;
  std::vector<Value> values_;
  int state_ = -1;
  float time_ = 0;
  bool justEntered_ = false;
  // The blend under way: the state coming in, its time so far, and the blend's time left.
  int next_ = -1;
  float nextTime_ = 0;
  float blendLeft_ = 0;
};

}  // namespace eng
