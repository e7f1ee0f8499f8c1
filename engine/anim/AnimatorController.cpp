/*
 * Builds the parameter, state and transition tables that animators run from, either call by call
 * from code or in one pass over a JSON document. Names are turned into vector indexes while
 * building, so parameters and states have to be added before the conditions and transitions that
 * refer to them. FromJson uses the same checking methods as code does, except that it assembles
 * each transition in a local and appends it only once complete. Entries are only ever appended, so
 * an index stays valid once given out.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Leaves out untouched when the name is unknown, so the caller must test the result before reading
// it. The match is case-sensitive.
bool ParseType(std::string_view s, AnimatorParameterType& out) {
  if (s == "float") out = AnimatorParameterType::Float;
  else if (s == "int") out = AnimatorParameterType::Int;
  else if (s == "bool") out = AnimatorParameterType::Bool;
  else if (s == "trigger") out = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

bool ParseOp(std::string_view s, AnimatorConditionOp& out) {
  if (s == "if") out = AnimatorConditionOp::If;
  else if (s == "ifnot") out = AnimatorConditionOp::IfNot;
  else if (s == "greater") out = AnimatorConditionOp::Greater;
  else if (s == "less") out = AnimatorConditionOp::Less;
  else if (s == "equals") out = AnimatorConditionOp::Equals;
  else if (s == "notequals") out = AnimatorConditionOp::NotEquals;
  else return false;
  return true;
}

// Decides which comparisons a parameter type accepts. A trigger takes only If, and equality is
// kept to Int, so equals on a Float parameter is refused.
bool OpFits(AnimatorConditionOp op, AnimatorParameterType type) {
  using Op = AnimatorConditionOp;
  using T = AnimatorParameterType;
  switch (op) {
    case Op::If: return type == T::Bool || type == T::Trigger;
    case Op::IfNot: return type == T::Bool;
    case Op::Greater:
    case Op::Less: return type == T::Float || type == T::Int;
    case Op::Equals:
    case Op::NotEquals: return type == T::Int;
  }
  return false;
}

std::string Str(const nlohmann::json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A JSON true or false counts as 1 or 0, which lets a bool parameter write its default as true and
// still pass through the single float default. Text or null gives the fallback, just as a missing
// key does.
float Num(const nlohmann::json& o, const char* key, float fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (it->is_number()) return it->get<float>();
  if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
  return fallback;
}

bool Flag(const nlohmann::json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Returns a reference, so the empty list used for a missing or mistyped key is a static that
// outlives the call. Callers can loop over the result without testing for absence.
const nlohmann::json& List(const nlohmann::json& doc, const char* key) {
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = doc.find(key);
  return it != doc.end() && it->is_array() ? *it : empty;
}

}  // namespace

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Searches by string_view and builds a string only for a name not seen before. Each kind has its
// own set, so one name can be reported once as missing and once more as the wrong type.
bool AnimatorController::FirstWarning(Warning kind, std::string_view name) const {
  auto& seen = warned_[static_cast<size_t>(kind)];
  if (seen.find(name) != seen.end()) return false;
  seen.emplace(name);
  return true;
}

// Names must be unique because FindParameter returns the first match, so a second entry could not
// be reached by name. The new index is the old size: with two parameters present, the next one
// gets 2.
int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
  if (name.empty() || FindParameter(name) >= 0) {
    Log::Line(LogLevel::Error, "animator '", name_, "': parameter '", name,
              "' left out (empty or declared twice)");
    return -1;
  }
  if (!std::isfinite(defaultValue)) defaultValue = 0;
  parameters_.push_back({std::string(name), type, defaultValue});
  return static_cast<int>(parameters_.size() - 1);
}

int AnimatorController::AddState(std::string_view name, float length, bool loop, float speed) {
  // The name any is reserved because AddTransition takes it as the wildcard source before it looks
  // at the states.
  if (name.empty() || FindState(name) >= 0 || name == "any") {
    Log::Line(LogLevel::Error, "animator '", name_, "': state '", name,
              "' left out (empty, reserved or declared twice)");
    return -1;
  }
  // Normalised time is time divided by this length, so it has to be finite and above 0.
  if (!std::isfinite(length) || length <= 0) {
    Log::Line(LogLevel::Error, "animator '", name_, "': state '", name, "' has length ", length,
              "; using 1 s");
    length = 1;
  }
  if (!std::isfinite(speed)) speed = 1;
  states_.push_back({std::string(name), length, loop, speed});
  return static_cast<int>(states_.size() - 1);
}

AnimatorController::Transition* AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  const bool any = from == "any" || from == "Any State";
  int fromIndex = any ? kAnyState : FindState(from);
  int toIndex = FindState(to);
  // kAnyState is -1, the same value FindState gives for an unknown name, so the index alone cannot
  // tell the wildcard from a typo. That is why any is tested as well.
  if ((!any && fromIndex < 0) || toIndex < 0) {
    Log::Line(LogLevel::Error, "animator '", name_, "': transition '", from, "' -> '", to,
              "' left out: no such state");
    return nullptr;
  }
  Transition t;
  t.from = fromIndex;
  t.to = toIndex;
  transitions_.push_back(t);
  return &transitions_.back();
}

bool AnimatorController::AddCondition(Transition& t, std::string_view parameter, AnimatorConditionOp op,
                                      float threshold) {
  int p = FindParameter(parameter);
  if (p < 0) {
    Log::Line(LogLevel::Error, "animator '", name_, "': condition on unknown parameter '", parameter, "'");
    return false;
  }
  if (!OpFits(op, parameters_[p].type)) {
    Log::Line(LogLevel::Error, "animator '", name_, "': condition op does not apply to parameter '",
              parameter, "'");
    return false;
  }
  t.conditions.push_back({p, op, std::isfinite(threshold) ? threshold : 0.0f});
  return true;
}

void AnimatorController::SetExitTime(Transition& t, float normalizedTime) {
  t.hasExitTime = true;
  // The finite check has to come before the clamp, since max(0, NaN) would give 0 and infinity
  // would pass through. So -0.5 becomes 0, while NaN becomes 1, the end of the first pass.
  t.exitTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 1.0f;
}

void AnimatorController::SetDuration(Transition& t, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    Log::Line(LogLevel::Error, "animator '", name_, "': transition duration ", seconds, " taken as 0");
    seconds = 0;
  }
  t.duration = seconds;
}

// On failure the earlier default stays, which is index 0, the first state added, if none was set.
bool AnimatorController::SetDefaultState(std::string_view name) {
  int s = FindState(name);
  if (s < 0) {
    Log::Line(LogLevel::Error, "animator '", name_, "': default state '", name, "' does not exist");
    return false;
  }
  defaultState_ = s;
  return true;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc, std::string name) {
  if (!doc.is_object()) {
    Log::Line(LogLevel::Error, "animator '", name, "': the file is not a JSON object");
    return nullptr;
  }
  // The name is moved from here, so later messages read c->name_ instead.
  auto c = std::make_shared<AnimatorController>(std::move(name));
  for (const auto& p : List(doc, "parameters")) {
    if (!p.is_object()) continue;
    AnimatorParameterType type;
    std::string typeName = Str(p, "type");
    if (!ParseType(typeName, type)) {
      Log::Line(LogLevel::Error, "animator '", c->name_, "': parameter '", Str(p, "name"),
                "' has unknown type '", typeName, "'; left out");
      continue;
    }
    c->AddParameter(Str(p, "name"), type, Num(p, "default", 0));
  }
  for (const auto& s : List(doc, "states")) {
    if (!s.is_object()) continue;
    c->AddState(Str(s, "name"), Num(s, "length", 1), Flag(s, "loop", false), Num(s, "speed", 1));
  }
  if (c->states_.empty())
    Log::Line(LogLevel::Error, "animator '", c->name_, "': no states; animators using it stay idle");
  if (std::string def = Str(doc, "defaultState"); !def.empty()) c->SetDefaultState(def);

  for (const auto& t : List(doc, "transitions")) {
    if (!t.is_object()) continue;
    std::string from = Str(t, "from"), to = Str(t, "to");
    // Kept in a local because AddTransition would append at once, and a transition rejected
    // further down would then have to be taken out again.
    Transition built;
    const bool any = from == "any" || from == "Any State";
    built.from = any ? kAnyState : c->FindState(from);
    built.to = c->FindState(to);
    if ((!any && built.from < 0) || built.to < 0) {
      Log::Line(LogLevel::Error, "animator '", c->name_, "': transition '", from, "' -> '", to,
                "' left out: no such state");
      continue;
    }
    bool ok = true;
    for (const auto& cond : List(t, "conditions")) {
      AnimatorConditionOp op;
      std::string opName = cond.is_object() ? Str(cond, "op") : std::string();
      if (!ParseOp(opName, op)) {
        Log::Line(LogLevel::Error, "animator '", c->name_, "': transition '", from, "' -> '", to,
                  "' has unknown op '", opName, "'; left out");
        // One bad condition drops the whole transition. Dropping just the condition would leave a
        // transition that fires on less than the file asked for.
        ok = false;
        break;
      }
      if (!c->AddCondition(built, Str(cond, "param"), op, Num(cond, "value", 0))) {
        ok = false;
        break;
      }
    }
    if (!ok) continue;
    const bool exitGiven = t.contains("exitTime");
    // The flag defaults to whether exitTime is present. An exitTime of 0.5 alone turns it on,
    // hasExitTime false beside it turns it off, and hasExitTime true alone uses 1.
    if (Flag(t, "hasExitTime", exitGiven)) c->SetExitTime(built, Num(t, "exitTime", 1));
    built.canTransitionToSelf = Flag(t, "canTransitionToSelf", true);
    c->SetDuration(built, Num(t, "duration", 0));
    if (built.conditions.empty() && !built.hasExitTime) {
      Log::Line(LogLevel::Error, "animator '", c->name_, "': transition '", from, "' -> '", to,
                "' has neither conditions nor an exit time; left out");
      continue;
    }
    c->transitions_.push_back(std::move(built));
  }
  return c;
}

}  // namespace eng
