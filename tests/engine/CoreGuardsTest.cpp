#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

class GuardProbe : public Component {
  ENG_COMPONENT(GuardProbe)
};

}  // namespace

ENG_DEFINE_COMPONENT(GuardProbe, Component) {}

namespace {

// A second class under a taken name would free the first one's info while the first's
// cached reference lives on: it stops the program at once, naming both places.
TEST(CoreGuardsDeathTest, ASecondClassUnderATakenNameStopsTheProgram) {
  EXPECT_DEATH(ClassRegistry::Insert("GuardProbe", "game/other/Probe.cpp"),
               "component class 'GuardProbe' is registered twice: in .*CoreGuardsTest.cpp and in game/other/Probe.cpp");
}

// Modules run where the module table says; a module without a row, or one that overrides a
// hook its row does not list, is a build mistake caught at start-up.
TEST(CoreGuardsDeathTest, TheModuleTableMustKnowEveryModule) {
  struct Stray : Module {
    explicit Stray(Application&) {}
  };
  struct Sneaky : Module {
    explicit Sneaky(Application&) {}
    void OnRender() override {}
  };
  EXPECT_DEATH(
      {
        ModuleRegistry::Add({"Stray", detail::PhasesOf<Stray>(),
                             [](Application& a) -> std::unique_ptr<Module> { return std::make_unique<Stray>(a); }});
        TestApp t;
      },
      "module Stray has no row in the module table");
  EXPECT_DEATH(
      {
        ModuleRegistry::Add({"Input", detail::PhasesOf<Sneaky>(),
                             [](Application& a) -> std::unique_ptr<Module> { return std::make_unique<Sneaky>(a); }});
        TestApp t;
      },
      "module Input takes part in render but the module table lists input");
}

TEST(CoreGuards, FindReachesEveryModuleOnlyWhileItsApplicationRuns) {
  EXPECT_EQ(Application::Find<Module>(), nullptr);
  {
    TestApp t;
    EXPECT_EQ(Application::Find<Module>(), nullptr) << "not a registered module type";
  }
}

int Guarded(int* p) {
  ENG_CHECK_OR_RETURN(p != nullptr, -1, "no target for ", "Guarded");
  return *p;
}

// Where checks are not fatal a broken invariant is logged with its place and the caller's
// fail path runs; tests and sanitizer builds stop instead.
TEST(CoreGuards, AFailedCheckLogsItsPlaceAndTakesTheFailPath) {
  TestApp t;
  bool wasFatal = Check::fatal();
  Check::SetFatal(false);
  EXPECT_EQ(Guarded(nullptr), -1);
  Check::SetFatal(wasFatal);
  EXPECT_TRUE(t.Logged({"engine check failed at", "CoreGuardsTest.cpp", "p != nullptr", "no target for Guarded"}));
  EXPECT_DEATH(
      {
        Check::SetFatal(true);
        Guarded(nullptr);
      },
      "p != nullptr");
}

}  // namespace
