/*
 * Keeps one process-wide table of component classes by name, and answers method, routine and
 * ancestry questions about them. Insert fills the table and Find reads it; the ClassInfo lookups
 * then walk from a class through its base pointers until null. The ArgAs helpers turn a loosely
 * typed call argument into the type a method wants, with a zero or empty value when it does not
 * fit.
 */
#include "engine/core/ClassRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {
namespace {
using Table = std::unordered_map<std::string, std::unique_ptr<ClassInfo>, StringHash, std::equal_to<>>;
// A function-local static is built on first use, so registration from another file's static
// initialiser finds it ready.
Table& Classes() {
  static Table table;
  return table;
}
}  // namespace

// The nearest class wins, so a derived entry hides a base one of the same name.
const MethodInfo* ClassInfo::FindMethod(std::string_view method) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->methods.find(method);
    if (it != c->methods.end()) return &it->second;
  }
  return nullptr;
}

const ClassInfo::RoutineStarter* ClassInfo::FindRoutine(std::string_view routine) const {
  for (const ClassInfo* c = this; c; c = c->base) {
    auto it = c->routines.find(routine);
    if (it != c->routines.end()) return &it->second;
  }
  return nullptr;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : it->second.get();
}

ClassInfo& ClassRegistry::Insert(std::string name, const char* definedIn) {
  // Indexing creates an empty slot for a new name, so a filled slot means a duplicate. The
  // ClassInfo lives on the heap, and the returned reference survives a rehash.
  auto& slot = Classes()[name];
  if (slot) {
    // Runs from static initialisers, maybe before any log file: say it on stderr too.
    std::string line = "component class '" + name + "' is registered twice: in " + slot->definedIn + " and in " +
                       definedIn + "; give one of them another name";
    std::fprintf(stderr, "%s\n", line.c_str());
    Log::Error(line);
    std::abort();
  }
  slot = std::make_unique<ClassInfo>();
  slot->name = std::move(name);
  slot->definedIn = definedIn;
  return *slot;
}

namespace detail {

int ArgAsInt(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // The cast truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  return 0;
}
float ArgAsFloat(const MethodArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return 0.0f;
}
// A float is not converted here: 1.0f gives false.
bool ArgAsBool(const MethodArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i != 0;
  return false;
}
std::string ArgAsString(const MethodArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return {};
}
GameObject* ArgAsObject(const MethodArg& a) {
  if (auto* o = std::get_if<GameObject*>(&a)) return *o;
  return nullptr;
}

}  // namespace detail
}  // namespace eng
