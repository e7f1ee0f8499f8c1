#include "services/common/MainThreadCallbacks.h"

#include "engine/core/Log.h"

namespace svc {

ENG_REGISTER_MODULE(MainThreadCallbacks, 60);

MainThreadCallbacks::MainThreadCallbacks(eng::Application&) { current_ = this; }

MainThreadCallbacks::~MainThreadCallbacks() {
  if (current_ == this) current_ = nullptr;
}

void MainThreadCallbacks::Post(std::function<void()> callback) {
  if (!current_) {
    eng::Log::Error("a service callback was posted with no application running; dropped");
    return;
  }
  current_->pending_.push_back(std::move(callback));
}

void MainThreadCallbacks::OnInput() {
  if (pending_.empty()) return;
  // Callbacks posted while these run wait for the next frame.
  std::vector<std::function<void()>> now;
  now.swap(pending_);
  for (auto& cb : now) cb();
}

}  // namespace svc
