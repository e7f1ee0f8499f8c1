/*
 * Delivers a UI event to a method chosen by name. Invoke resolves the target, lets Argument pick
 * the event's value or a stored one, then handles SetActive itself or searches the class tables of
 * the target's components. A missing target, class or method is logged and returns false, while an
 * argument of the wrong kind is only logged and the call still goes ahead.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

MethodArg PersistentCall::Argument(const MethodArg& eventValue) const {
  switch (mode) {
    case Mode::EventDefined: return eventValue;
    case Mode::Void: return {};
    case Mode::Object: return objectArgument.get();
    case Mode::Int: return intArgument;
    case Mode::Float: return floatArgument;
    case Mode::String: return stringArgument;
    case Mode::Bool: return boolArgument;
  }
  return {};
}

static ArgKind KindOf(const MethodArg& a) {
  // The cases are positions of the alternatives in MethodArg, so they must follow any reordering
  // there. An empty argument has index 0 and takes the default.
  switch (a.index()) {
    case 1: return ArgKind::Int;
    case 2: return ArgKind::Float;
    case 3: return ArgKind::Bool;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Object;
    default: return ArgKind::None;
  }
}

// Numbers pass between int and float (and int into bool) the way the class tables convert
// them; anything else would reach the method as a silent default, so it is worth a line.
static bool Fits(ArgKind wanted, ArgKind given) {
  if (wanted == ArgKind::None || wanted == given) return true;
  bool number = given == ArgKind::Int || given == ArgKind::Float;
  // A float given for a bool passes, but a bool given for an int does not.
  return number && (wanted == ArgKind::Int || wanted == ArgKind::Float || wanted == ArgKind::Bool);
}

static const char* KindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

bool PersistentCall::Invoke(const GameObject& owner, std::string_view event,
                            const MethodArg& eventValue) const {
  GameObject* t = target.get();
  if (!t) {
    Log::Line(LogLevel::Warning, "'", owner.name(), "' ", event, ": the target of '", methodName,
              "' is missing or destroyed");
    return false;
  }
  MethodArg arg = Argument(eventValue);
  // SetActive belongs to the GameObject, not to a component, so the loop below would not find it.
  // When another class is named, the search goes on as usual.
  if (methodName == "SetActive" && (component.empty() || component == "GameObject")) {
    t->SetActive(detail::ArgAsBool(arg));
    return true;
  }
  const ClassInfo* wanted = nullptr;
  if (!component.empty()) {
    wanted = ClassRegistry::Find(component);
    if (!wanted) {
      Log::Line(LogLevel::Error, "'", owner.name(), "' ", event, ": no component class named '", component,
                "' (binding '", methodName, "' on '", t->name(), "')");
      return false;
    }
  }
  int called = 0;
  // Index loop: a bound method may add or remove components of its own object.
  for (size_t i = 0; i < t->components().size(); ++i) {
    Component* c = t->components()[i].get();
    // The test is IsA, not equality, so a binding that names Selectable can also reach a Button.
    if (c->destroyPending() || (wanted && !c->classInfo().IsA(*wanted))) continue;
    const MethodInfo* m = c->classInfo().FindMethod(methodName);
    if (!m) continue;
    if (!Fits(m->arg, KindOf(arg)))
      Log::Line(LogLevel::Warning, "'", owner.name(), "' ", event, ": ", c->classInfo().name, ".",
                methodName, " takes ", KindName(m->arg), " but the binding gives ", KindName(KindOf(arg)));
    // The method may remove its own component, so c must not be used after this call.
    m->call(*c, arg);
    ++called;
    // With a class named, only the first matching component that has the method is called; with
    // none named, the loop goes on through the rest.
    if (wanted) break;
  }
  if (called == 0)
    Log::Line(LogLevel::Error, "'", owner.name(), "' ", event, ": no method '", methodName, "' on '",
              t->name(), "'", component.empty() ? "" : " in component ", component);
  return called > 0;
}

void PersistentCall::Visit(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("methodName", methodName);
  v.Field("component", component);
  v.Field("mode", mode, {"EventDefined", "Void", "Object", "Int", "Float", "String", "Bool"});
  v.Field("objectArgument", objectArgument);
  v.Field("intArgument", intArgument);
  v.Field("floatArgument", floatArgument);
  v.Field("stringArgument", stringArgument);
  v.Field("boolArgument", boolArgument);
}

}  // namespace eng
