#pragma once
#include <functional>
#include <vector>

#include "engine/core/Module.h"

namespace svc {

// Results of service requests arrive later, on the main thread, as on a phone: a request
// posts its callback here and it runs in the input phase of the next frame.
class MainThreadCallbacks final : public eng::Module {
 public:
  explicit MainThreadCallbacks(eng::Application& app);
  ~MainThreadCallbacks() override;
  static void Post(std::function<void()> callback);
  void OnInput() override;

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace svc
