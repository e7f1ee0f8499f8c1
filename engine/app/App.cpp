#include "engine/app/App.h"

#include "engine/app/DesktopAppServices.h"
#include "engine/core/Application.h"

namespace eng {

ENG_REGISTER_MODULE(App);

static App* Self() { return Application::Find<App>(); }

namespace {
// For code that runs with no application (tools, a test of a lone class).
std::unique_ptr<AppServices>& OutsideAnyRun() {
  static std::unique_ptr<AppServices> services = std::make_unique<DesktopAppServices>();
  return services;
}
}  // namespace

App::App(Application&) : services_(std::make_unique<DesktopAppServices>()) {}

App::~App() {
}

AppServices& App::services() { return Self() ? *Self()->services_ : *OutsideAnyRun(); }

AppServices& App::Use(std::unique_ptr<AppServices> services) {
  if (services) (Self() ? Self()->services_ : OutsideAnyRun()) = std::move(services);
  return App::services();
}

}  // namespace eng
