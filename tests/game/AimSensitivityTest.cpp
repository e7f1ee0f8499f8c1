// The aim-sensitivity slider on its own: where it starts from the stored multiplier, what
// its label shows, and what moving it stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/mission/AimSensitivity.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Wires the component by hand in place of a scene. `t` comes first so that the app exists before
// the objects are created and outlives them. The range of 1 to 10 is what the clamping case relies
// on.
struct Panel {
  TestApp t;
  AimSensitivity s;
  Slider* slider = nullptr;
  Text* label = nullptr;
  Panel() {
    slider = GameObject::Create("Slidder")->AddComponent<Slider>();
    slider->SetRange(1, 10);
    label = GameObject::Create("Slidervalue")->AddComponent<Text>();
    s.slider = slider;
    s.label = label;
  }
};

struct StartCase {
  const char* name;
  float stored;  // negative: nothing stored
  float position;
  std::string shown;
};

struct Start : ::testing::TestWithParam<StartCase> {};

// The multiplier is saved before `Attach`, which reads it once to place the slider and write the
// label.
TEST_P(Start, PutsTheSliderAtTheStoredMultiplier) {
  const StartCase& c = GetParam();
  Panel p;
  if (c.stored >= 0) SavedState::Set(savekeys::slidervalue, c.stored);
  p.s.Attach();
  EXPECT_FLOAT_EQ(p.slider->value(), c.position);
  EXPECT_EQ(p.label->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Start,
                         ::testing::ValuesIn(std::vector<StartCase>{
                             {"NothingStored", -1, 4, "20"},
                             {"Full", 1, 5, "25"},
                             {"BelowTheSlidersRangeClamps", 0.1f, 1, "5"},
                             {"Fine", 1.3f, 6.5f, "32.5"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AimSensitivity, MovingTheSliderStoresItsMultiplier) {
  Panel p;
  p.s.Attach();
  // Set without a notification, so the explicit `Moved` call is what stores the value: 7 / 5 =
  // 1.4.
  p.slider->SetValueWithoutNotify(7);
  p.s.Moved();
  EXPECT_NEAR(SavedState::Get(savekeys::slidervalue), 1.4f, 1e-6f);
  EXPECT_EQ(p.label->text(), "35");
  p.s.slider = nullptr;
  p.s.Moved();
  EXPECT_EQ(p.label->text(), "35") << "without its slider nothing moves";
}

}  // namespace
