#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ClassRegistry.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionOp { If, IfNot, Greater, Less, Equals, NotEquals };

// The data of an Animator: parameters, states with their lengths, and the transitions
// between them. Shared by every animator that uses it. Read from a JSON file:
//
//   { "parameters": [ {"name": "Shoot", "type": "trigger"}, {"name": "Speed", "type": "float"} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "length": 1.0, "loop": true, "speed": 1} ],
//     "transitions": [ {"from": "any", "to": "Fire", "exitTime": 0.5, "duration": 0.1,
//                       "conditions": [ {"param": "Shoot", "op": "if"} ]} ] }
//
// Ops: if / ifnot (bool, trigger), greater / less (float, int), equals / notequals (int).
// Anything malformed is logged and left out, so a bad entry never turns into a transition
// that fires when it should not. A transition needs a condition or an exit time; one with
// neither is left out of a file and never fires when built in code.
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;
  };
  struct State {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
  };
  struct Condition {
    int parameter = 0;
    AnimatorConditionOp op = AnimatorConditionOp::If;
    float threshold = 0;
  };
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    bool canTransitionToSelf = true;  // for transitions from any state
    // Seconds of the animator's clock the two states blend for; 0 cuts straight over.
    float duration = 0;
  };

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}
  // Null, with a log line, when the JSON is not a controller at all.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, std::string name);

  // Building in code. Each returns the new index, or -1 (logged) when refused.
  int AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0);
  int AddState(std::string_view name, float length, bool loop = false, float speed = 1);
  // `from` is a state name or "any". Null (logged) when a state is unknown; the pointer
  // holds until the next AddTransition.
  Transition* AddTransition(std::string_view from, std::string_view to);
  bool AddCondition(Transition& t, std::string_view parameter, AnimatorConditionOp op, float threshold = 0);
  void SetExitTime(Transition& t, float normalizedTime);
  // A length that is not a number of seconds of 0 or more is logged and taken as 0.
  void SetDuration(Transition& t, float seconds);
  bool SetDefaultState(std::string_view name);

  const std::string& name() const { return name_; }
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }

  // True the first time a warning of this kind about `name` comes up, from any animator
  // of this controller: so a typo read every frame is logged once.
  enum class Warning { MissingParameter, MissingState, WrongType };
  bool FirstWarning(Warning kind, std::string_view name) const;

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
  mutable std::array<std::unordered_set<std::string, StringHash, std::equal_to<>>, 3> warned_;
};

}  // namespace eng
