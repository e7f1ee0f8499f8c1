#include "engine/app/App.h"

#include "engine/app/DesktopAppServices.h"

namespace eng {

ENG_REGISTER_MODULE(App, 50);

namespace {
// For code that runs with no application (tools, a test of a lone class).
std::unique_ptr<AppServices>& OutsideAnyRun() {
  static std::unique_ptr<AppServices> services = std::make_unique<DesktopAppServices>();
  return services;
}
}  // namespace

App::App(Application&) : services_(std::make_unique<DesktopAppServices>()) { current_ = this; }

App::~App() {
  if (current_ == this) current_ = nullptr;
}

AppServices& App::services() { return current_ ? *current_->services_ : *OutsideAnyRun(); }

AppServices& App::Use(std::unique_ptr<AppServices> services) {
  if (services) (current_ ? current_->services_ : OutsideAnyRun()) = std::move(services);
  return App::services();
}

}  // namespace eng
