#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/core/Routine.h"

namespace eng {

class Component;
class GameObject;

// The one argument a method called by name may take: from a delayed call (none), a message
// (none or one) or a button binding in a scene file (none, int, float, string or object).
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One per component class: its name, how to make one, which frame hooks it overrides, and
// the table of methods and routines that delayed calls, messages and buttons reach by name.
class ClassInfo {
 public:
  std::string name;
  const char* definedIn = "";  // the source file that registered it
  const ClassInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

  // Searches this class, then its bases.
  const MethodInfo* FindMethod(std::string_view method) const;
  using RoutineStarter = std::function<Routine(Component&)>;
  const RoutineStarter* FindRoutine(std::string_view routine) const;
  bool IsA(const ClassInfo& other) const;

  std::unordered_map<std::string, MethodInfo, StringHash, std::equal_to<>> methods;
  std::unordered_map<std::string, RoutineStarter, StringHash, std::equal_to<>> routines;
};

namespace detail {
template <class A>
struct ArgTraits;
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::String; };
template <> struct ArgTraits<GameObject*> { static constexpr ArgKind kind = ArgKind::Object; };

// Converts what the caller passed into what the method takes; numbers convert between int
// and float, anything else mismatched falls back to the type's default.
int ArgAsInt(const MethodArg& a);
float ArgAsFloat(const MethodArg& a);
bool ArgAsBool(const MethodArg& a);
std::string ArgAsString(const MethodArg& a);
GameObject* ArgAsObject(const MethodArg& a);
template <class A>
A ArgAs(const MethodArg& a) {
  if constexpr (std::is_same_v<A, int>) return ArgAsInt(a);
  else if constexpr (std::is_same_v<A, float>) return ArgAsFloat(a);
  else if constexpr (std::is_same_v<A, bool>) return ArgAsBool(a);
  else if constexpr (std::is_same_v<A, std::string>) return ArgAsString(a);
  else return ArgAsObject(a);
}
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  ClassBuilder& Method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = {name, ArgKind::None,
                           [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  template <class A>
  ClassBuilder& Method(const std::string& name, void (T::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.methods[name] = {name, detail::ArgTraits<Plain>::kind,
                           [fn](Component& c, const MethodArg& a) {
                             (static_cast<T&>(c).*fn)(detail::ArgAs<Plain>(a));
                           }};
    return *this;
  }
  ClassBuilder& Routine(const std::string& name, eng::Routine (T::*fn)()) {
    info_.routines[name] = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
    return *this;
  }

 private:
  ClassInfo& info_;
};

class ClassRegistry {
 public:
  static const ClassInfo* Find(std::string_view name);
  // A name is registered once: a second registration is a bug that would leave the first
  // class's cached info dangling, so it stops the program at start-up, naming both files.
  static ClassInfo& Insert(std::string name, const char* definedIn);

  template <class T, class Base>
  static const ClassInfo& Define(const char* name, void (*describe)(ClassBuilder<T>&), const char* definedIn);
};

}  // namespace eng
