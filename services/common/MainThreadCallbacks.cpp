/*
 * Queues callbacks from service requests and runs them in posting order during OnInput. Post finds
 * the queue through the running application and drops the callback when there is none.
 */
#include "services/common/MainThreadCallbacks.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace svc {

ENG_REGISTER_MODULE(MainThreadCallbacks);

static MainThreadCallbacks* Self() { return eng::Application::Find<MainThreadCallbacks>(); }

MainThreadCallbacks::MainThreadCallbacks(eng::Application&) {}

MainThreadCallbacks::~MainThreadCallbacks() {
}

void MainThreadCallbacks::Post(std::function<void()> callback) {
  MainThreadCallbacks* self = Self();
  if (!self) {
    eng::Log::Error("a service callback was posted with no application running; dropped");
    return;
  }
  self->pending_.push_back(std::move(callback));
}

void MainThreadCallbacks::OnInput() {
  if (pending_.empty()) return;
  // Callbacks posted while these run wait for the next frame.
  std::vector<std::function<void()>> now;
  // Emptying the queue first also keeps this loop valid: a callback that posts would otherwise
  // grow the vector being iterated.
  now.swap(pending_);
  for (auto& cb : now) cb();
}

}  // namespace svc
