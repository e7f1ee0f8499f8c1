#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Application;

// An engine room that takes part in the frame (input, tweens, the preference store, ...).
// Core knows no room by name: each registers a factory, and every Application creates one
// of each, in ascending `order`, and destroys them in reverse.
class Module {
 public:
  virtual ~Module() = default;
  // Frame phases a room may take part in; see Application::Frame for the whole order.
  virtual void OnSceneRequests() {}
  virtual void OnInput() {}
  virtual void OnFixedStep() {}
  virtual void OnTweens() {}
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
};

struct ModuleFactory {
  int order = 0;
  std::string name;
  std::function<std::unique_ptr<Module>(Application&)> create;
};

class ModuleRegistry {
 public:
  static bool Add(ModuleFactory factory);
  static const std::vector<ModuleFactory>& All();
};

}  // namespace eng

// Registers a module type with a constructor taking Application&.
#define ENG_REGISTER_MODULE(Type, Order)                                                   \
  static const bool Type##_module_registered = ::eng::ModuleRegistry::Add(               \
      {Order, #Type, [](::eng::Application& app) -> std::unique_ptr<::eng::Module> {     \
         return std::make_unique<Type>(app);                                             \
       }})
