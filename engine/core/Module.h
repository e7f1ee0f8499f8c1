#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Application;

// The frame phases a module may take part in; Application::Frame runs them in this order.
enum ModulePhase : uint32_t {
  kSceneRequestsPhase = 1u << 0,
  kInputPhase = 1u << 1,
  kFixedStepPhase = 1u << 2,
  kTweensPhase = 1u << 3,
  kRenderPhase = 1u << 4,
  kEndOfFramePhase = 1u << 5,
};

// An engine room, kit or service that takes part in the frame (input, tweens, the
// preference store, ...). Core knows no room by type: each registers a factory, and every
// Application makes the ones linked into the program in the order of the module table
// (ModuleTable.cpp) and destroys them in reverse.
class Module {
 public:
  virtual ~Module() = default;
  virtual void OnSceneRequests() {}
  virtual void OnInput() {}
  virtual void OnFixedStep() {}
  virtual void OnTweens() {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
};

struct ModuleFactory {
  std::string name;
  uint32_t phases = 0;  // the hooks the type overrides
  std::function<std::unique_ptr<Module>(Application&)> create;
};

// The module table: every module's name and phases, in frame order. Application checks the
// registered modules against it at start-up; a module missing from it, or taking part in
// phases the table does not list, stops the program with a line naming it.
struct ModuleRow {
  const char* name;
  uint32_t phases;
};
const std::vector<ModuleRow>& ModuleTable();

class ModuleRegistry {
 public:
  // Returns the module's registry index, the key of Application::Find.
  static int Add(ModuleFactory factory);
  static const std::vector<ModuleFactory>& All();
};

namespace detail {
// Where a module type sits in the registry; -1 while it is not linked into the program.
template <class M>
int& ModuleIndex() {
  static int index = -1;
  return index;
}
template <class M>
constexpr uint32_t PhasesOf() {
  uint32_t p = 0;
  if (!std::is_same_v<decltype(&M::OnSceneRequests), void (Module::*)()>) p |= kSceneRequestsPhase;
  if (!std::is_same_v<decltype(&M::OnInput), void (Module::*)()>) p |= kInputPhase;
  if (!std::is_same_v<decltype(&M::OnFixedStep), void (Module::*)()>) p |= kFixedStepPhase;
  if (!std::is_same_v<decltype(&M::OnTweens), void (Module::*)()>) p |= kTweensPhase;
  if (!std::is_same_v<decltype(&M::OnRender), void (Module::*)()>) p |= kRenderPhase;
  if (!std::is_same_v<decltype(&M::OnEndOfFrame), void (Module::*)()>) p |= kEndOfFramePhase;
  return p;
}
}  // namespace detail

}  // namespace eng

// Registers a module type with a constructor taking Application&; its row in the module
// table says where it runs.
#define ENG_REGISTER_MODULE(Type)                                                                   \
  static const bool Type##_module_registered =                                                     \
      (::eng::detail::ModuleIndex<Type>() = ::eng::ModuleRegistry::Add(                            \
           {#Type, ::eng::detail::PhasesOf<Type>(),                                                 \
            [](::eng::Application& app) -> std::unique_ptr<::eng::Module> {                        \
              return std::make_unique<Type>(app);                                                  \
            }}),                                                                                   \
       true)
