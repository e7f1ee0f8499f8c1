#pragma once
#include <memory>
#include <utility>

#include "engine/app/AppServices.h"
#include "engine/core/Module.h"

namespace eng {

// Holds the AppServices of a run: the desktop one unless a test (or a platform build)
// puts another in place.
//
//   App::services().OpenURL("https://example.com/privacy");
//   auto& device = App::Use<TestAppServices>();
class App final : public Module {
 public:
  // The services in use. With no run going, ones that belong to no run (desktop at first).
  static AppServices& services();
  static AppServices& Use(std::unique_ptr<AppServices> services);
  template <class T, class... Args>
  static T& Use(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *owned;
    Use(std::move(owned));
    return made;
  }

  explicit App(Application& app);
  ~App() override;

 private:
  std::unique_ptr<AppServices> services_;
};

}  // namespace eng
