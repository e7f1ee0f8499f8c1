// The vitals on the HUD on their own: the numbers both labels show, their colour in each
// band, the bar, and what a level start hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/fps/PlayerVitals.h"
#include "kit/fps/VitalsReadout.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The labels carry this colour before Attach runs, and the tests expect it back in the normal
// band. It differs from both warning colours, so a label that was wrongly recoloured, or wrongly
// left alone, shows up.
const Color kOwn{0.2f, 0.8f, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};

struct Hud {
  TestApp t;
  VitalsReadout r;
  PlayerVitals v;
  // Colours the label before it goes into the readout's slot, so the colour is in place by the
  // time a test calls Attach.
  Text* label(const char* name, Ref<Text>& slot) {
    Text* text = GameObject::Create(name)->AddComponent<Text>();
    text->SetColor(kOwn);
    slot = text;
    return text;
  }
  // The app is the first member, so it is constructed before this body creates any object and
  // destroyed after the readout and the vitals.
  Hud() {
    label("Health", r.health), label("HealthShadow", r.healthShadow);
    label("Hunger", r.hunger), label("HungerShadow", r.hungerShadow);
    label("Thirst", r.thirst), label("ThirstShadow", r.thirstShadow);
    r.healthBar = GameObject::Create("Bar")->AddComponent<Image>();
    r.healthObject = GameObject::Create("HealthUi");
    r.hungerObject = GameObject::Create("HungerUi");
    r.thirstObject = GameObject::Create("ThirstUi");
  }
};

// Alpha is not compared.
void ExpectColor(const Color& a, const Color& b) {
  EXPECT_FLOAT_EQ(a.r, b.r);
  EXPECT_FLOAT_EQ(a.g, b.g);
  EXPECT_FLOAT_EQ(a.b, b.b);
}

struct HealthCase {
  const char* name;
  float hitPoints;
  std::string shown;
  Color color;
  float bar;
};

struct Health : ::testing::TestWithParam<HealthCase> {};

TEST_P(Health, ShowsThePercentageInItsBandsColour) {
  const HealthCase& c = GetParam();
  Hud h;
  // With a maximum of 200 the percentage is half the hit points. Attach sees full health first,
  // and the case's value goes in afterwards, so the text, colour and bar checked below come from
  // ShowHealth.
  h.v.hitPoints = h.v.maximumHitPoints = h.v.startingHitPoints = 200;
  h.r.Attach(h.v);
  h.v.hitPoints = c.hitPoints;
  h.r.ShowHealth(h.v);
  EXPECT_EQ(h.r.health->text(), c.shown);
  EXPECT_EQ(h.r.healthShadow->text(), c.shown);
  ExpectColor(h.r.health->color(), c.color);
  EXPECT_FLOAT_EQ(h.r.healthBar->fillAmount(), c.bar);
}

// Halves round to the even number: 85 of 200 is 42.5 and shows "42", 25 of 200 is 12.5 and shows
// "12". The bar keeps the unrounded fraction, 0.425 and 0.125.
INSTANTIATE_TEST_SUITE_P(Cases, Health,
                         ::testing::ValuesIn(std::vector<HealthCase>{
                             {"Full", 200, "100", kOwn, 1},
                             {"HalfGoesToEven", 85, "42", kOwn, 0.425f},
                             {"Low", 40, "20", kYellow, 0.2f},
                             {"Critical", 25, "12", kRed, 0.125f},
                             {"Down", 0, "0", kRed, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VitalsReadout, HungerAndThirstRiseThroughTheirBands) {
  Hud h;
  h.v.hunger.on = true;
  h.r.Attach(h.v);
  // These bands run the other way from health: the higher the points, the worse the colour. The
  // text is compared with Rounded itself, so this checks that the label uses that rounding, not
  // what the rounding gives.
  for (auto [points, color] : std::vector<std::pair<float, Color>>{{65, kOwn}, {70.5f, kYellow}, {86, kRed}}) {
    h.v.hunger.points = h.v.thirst.points = points;
    h.r.ShowHunger(h.v);
    h.r.ShowThirst(h.v);
    EXPECT_EQ(h.r.hunger->text(), VitalsReadout::Rounded(points));
    ExpectColor(h.r.hunger->color(), color);
    ExpectColor(h.r.thirstShadow->color(), color);
  }
}

TEST(VitalsReadout, ALevelStartHidesWhatIsNotInPlay) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "everything on" : "everything off");
    Hud h;
    h.r.showHealth = on;
    h.v.hunger.on = h.v.thirst.on = on;
    h.r.Attach(h.v);
    EXPECT_EQ(h.r.healthObject->activeSelf(), on);
    EXPECT_EQ(h.r.hungerObject->activeSelf(), on);
    EXPECT_EQ(h.r.thirstObject->activeSelf(), on);
    // The bar is full and the label's own colour recorded in both passes, so Attach has to do both
    // even when health is hidden.
    EXPECT_FLOAT_EQ(h.r.healthBar->fillAmount(), 1);
    ExpectColor(h.r.healthColor, kOwn);
  }
}

}  // namespace
