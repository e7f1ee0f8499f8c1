/*
 * Checks which of four screen-edge bars lights for a hit and how it then holds, fades and follows
 * the view. SideOf is tested by itself as plain geometry from attacker, viewer and view direction.
 * The other tests go through Show, which lights a bar at once, and then let frames pass, which
 * fade it and work out its side again from where the eye now looks. Bars start fully transparent,
 * so an alpha above 0 means a hit is being shown.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kit/fps/DamageIndicator.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

struct Hit {
  const char* name;
  Vector3 from;
  Vector3 forward;
  DamageIndicator::Side side;
};

class DamageIndicatorSide : public ::testing::TestWithParam<Hit> {};

TEST_P(DamageIndicatorSide, LightsTheEdgeTowardTheAttacker) {
  const Hit& h = GetParam();
  // The viewer's eye is 1.6 m up, so the attackers lie above or below it; the side must come from
  // the flat direction alone.
  EXPECT_EQ(DamageIndicator::SideOf(h.from, {0, 1.6f, 0}, h.forward), h.side);
}

// The larger of the forward and sideways parts decides: "Behind" is also 1 m to the right but 20 m
// back. In "LookingDown" the view points mostly at the floor, and its small +z part still has to
// count as forward.
const Hit kHits[] = {
    {"AheadOnARoof", {0, 12, 20}, {0, 0, 1}, DamageIndicator::kFront},
    {"Behind", {1, 0, -20}, {0, 0, 1}, DamageIndicator::kBack},
    {"Right", {20, 0, 2}, {0, 0, 1}, DamageIndicator::kRight},
    {"Left", {-20, 0, 2}, {0, 0, 1}, DamageIndicator::kLeft},
    // Turned to face +x: what was on the right is now behind, and -z is on the right.
    {"TurnedRightIsBehind", {-20, 0, 0}, {1, 0, 0}, DamageIndicator::kBack},
    {"TurnedMinusZIsRight", {0, 0, -20}, {1, 0, 0}, DamageIndicator::kRight},
    {"LookingDown", {0, 0, 20}, {0, -0.9f, 0.1f}, DamageIndicator::kFront},
};
INSTANTIATE_TEST_SUITE_P(Hits, DamageIndicatorSide, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamageIndicator, ABarShowsAndFadesOverItsTime) {
  TestApp t;
  GameObject* hud = GameObject::Create("DamageDirection");
  auto* indicator = hud->AddComponent<DamageIndicator>();
  Image* bars[4];
  for (int i = 0; i < 4; ++i) {
    bars[i] = GameObject::Create("Bar")->AddComponent<Image>();
    bars[i]->SetColor({1, 0, 0, 0});
  }
  // Set before the first frame and before any Show, in the order front, back, left, right.
  indicator->front = bars[0], indicator->back = bars[1], indicator->left = bars[2], indicator->right = bars[3];
  indicator->fadeTime = 1;
  indicator->holdTime = 0;
  GameObject* eye = GameObject::Create("Main Camera");
  t.Frames(1);
  // The eye stands at the origin and is not turned, so it looks along +z and +x is its right. The
  // checks below run before any frame, so Show itself must light the bar.
  indicator->Show({30, 0, 0}, eye->transform());
  EXPECT_FLOAT_EQ(bars[3]->color().a, indicator->peakAlpha) << "a hit from the right";
  EXPECT_EQ(bars[0]->color().a, 0);
  // With no hold the fade starts at once: halfway through 1 s the bar is at half its peak, with a
  // small tolerance for whole frames. The next advance brings the total to 1.1 s.
  t.Advance(0.5);
  EXPECT_NEAR(bars[3]->color().a, indicator->peakAlpha / 2, 0.05f);
  t.Advance(0.6);
  EXPECT_EQ(bars[3]->color().a, 0) << "gone after its fade time";
}

// The HUD's four bars round a view, as the scenes lay them out.
struct IndicatorFixture : testing::Test {
  TestApp t;
  DamageIndicator* indicator = nullptr;
  Image* bars[4] = {};
  GameObject* eye = nullptr;
  IndicatorFixture() {
    indicator = GameObject::Create("DamageDirection")->AddComponent<DamageIndicator>();
    // A reference to the pointer, so the assignment fills the array and not a copy.
    for (Image*& bar : bars) {
      bar = GameObject::Create("Bar")->AddComponent<Image>();
      bar->SetColor({1, 0, 0, 0});
    }
    indicator->front = bars[0], indicator->back = bars[1], indicator->left = bars[2],
    indicator->right = bars[3];
    indicator->fadeTime = 1;
    indicator->holdTime = 0.4f;
    eye = GameObject::Create("Main Camera");
    t.Frames(1);
  }
  // Uses the side as an index, so the bars have to be handed out in the order of the Side values.
  float Alpha(DamageIndicator::Side s) const { return bars[s]->color().a; }
};

TEST_F(IndicatorFixture, AHitIsHeldAtFullBeforeItFades) {
  indicator->Show({0, 0, -30}, eye->transform());  // from behind, unseen
  // The hold lasts 0.4 s and the fade 1 s after it. The checks fall at 0.3 s (held), 0.9 s
  // (halfway through the fade) and 1.9 s (past the end at 1.4 s).
  t.Advance(0.3);
  EXPECT_FLOAT_EQ(Alpha(DamageIndicator::kBack), indicator->peakAlpha) << "faded while it should hold";
  t.Advance(0.6);
  EXPECT_LT(Alpha(DamageIndicator::kBack), indicator->peakAlpha);
  EXPECT_GT(Alpha(DamageIndicator::kBack), 0);
  t.Advance(1);
  EXPECT_EQ(Alpha(DamageIndicator::kBack), 0);
}

TEST_F(IndicatorFixture, TheBarFollowsTheShooterAsTheViewTurnsAndEachShooterHasHisOwn) {
  indicator->Show({30, 0, 0}, eye->transform());   // from the right
  indicator->Show({0, 0, -30}, eye->transform());  // and from behind
  EXPECT_GT(Alpha(DamageIndicator::kRight), 0);
  EXPECT_GT(Alpha(DamageIndicator::kBack), 0);
  EXPECT_EQ(Alpha(DamageIndicator::kFront), 0);
  // Turned toward the first shooter: he is in front now, and the second on the right.
  eye->transform().SetEulerAngles({0, 90, 0});
  // The eye now looks along +x, so +x is in front and -z on the right. One frame is enough to move
  // both bars, and far too short for either hit to have faded.
  t.Frames(1);
  EXPECT_GT(Alpha(DamageIndicator::kFront), 0) << "the bar stayed where the hit first showed";
  EXPECT_GT(Alpha(DamageIndicator::kRight), 0);
  EXPECT_EQ(Alpha(DamageIndicator::kBack), 0);
  EXPECT_EQ(Alpha(DamageIndicator::kLeft), 0);
}

}  // namespace
