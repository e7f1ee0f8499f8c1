#pragma once
#include <string>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace eng {

class GameObject;

// One binding of a UI event written in a scene file: call `methodName` on `target` — on its
// component of class `component` when one is named, else on every component that has the
// method — through the class tables. `mode` says what the method is given:
//   EventDefined  the event's own value (a slider's float, a dropdown's index; none for a click)
//   Void          nothing
//   Object, Int, Float, String, Bool  the argument stored with the binding
// The GameObject's own SetActive(bool) can be bound too, as "GameObject" or with no component.
struct PersistentCall {
  enum class Mode { EventDefined, Void, Object, Int, Float, String, Bool };

  Ref<GameObject> target;
  std::string methodName;
  std::string component;
  Mode mode = Mode::EventDefined;
  Ref<GameObject> objectArgument;
  int intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  bool boolArgument = false;

  // The argument the method gets when the event carries `eventValue`.
  MethodArg Argument(const MethodArg& eventValue) const;
  // Calls the bound method; false (with a log line naming `owner`, the event and the
  // method) when the binding reaches nothing.
  bool Invoke(const GameObject& owner, std::string_view event, const MethodArg& eventValue) const;

  void Visit(FieldVisitor& v);
};

}  // namespace eng
