// The crosshair on its own: when it shows through reloads, raised sights and the moment
// after lowering; its alpha in each look mode; the hit marker's flash; the reticle swap;
// where a world point lands on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kit/weapons/Crosshair.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;
using Sight = Crosshair::Sight;

namespace {

// Takes its argument by value, so it can wrap the result of another builder in the tables below.
Sight Raised(Sight s) {
  s.raised = true;
  return s;
}

// now is in seconds on the same clock as the sight's loweredAt.
struct ShowCase {
  const char* name;
  Sight sight;
  float now;
  bool shows, mayHide;
};

struct Shows : ::testing::TestWithParam<ShowCase> {};

// Two separate answers: Shows says whether the crosshair should be seen, MayHide whether it may be
// taken away. When both are false, whatever is on the screen stays as it is.
TEST_P(Shows, HidesThroughReloadsAndRaisedSightsAndJustAfterLowering) {
  const ShowCase& c = GetParam();
  EXPECT_EQ(Crosshair::Shows(c.sight, c.now), c.shows);
  EXPECT_EQ(Crosshair::MayHide(c.sight), c.mayHide);
}

// Takes a pointer to a bool member, so a table row can name the one flag that differs from a
// default Sight. Rows that need two flags use a lambda called on the spot.
Sight With(bool Sight::*flag) {
  Sight s;
  s.*flag = true;
  return s;
}

Sight Lowered(float at) {
  Sight s;
  s.loweredAt = at;
  return s;
}

// At 5 s, a sight lowered 0.15 s ago still hides the crosshair and one lowered 0.3 s ago does not.
// Third person overrides reloading but not a magazine still filling. blockWeapon undoes two
// exceptions: the raised deadzone zoom no longer shows, and a melee weapon may be hidden again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shows,
    ::testing::ValuesIn(std::vector<ShowCase>{
        {"Ready", Sight{}, 5, true, true},
        {"JustLowered", Lowered(4.85f), 5, false, true},
        {"LoweredAWhileAgo", Lowered(4.7f), 5, true, true},
        {"Reloading", With(&Sight::reloading), 5, false, true},
        {"ReloadingInThirdPerson", [] { Sight s = With(&Sight::reloading); s.thirdPerson = true; return s; }(), 5,
         true, true},
        {"MagazineStillFilling", [] { Sight s; s.reloadDone = false; s.thirdPerson = true; return s; }(), 5, false,
         true},
        {"Raised", Raised(Sight{}), 5, false, true},
        {"RaisedWithDeadzoneZooming", Raised(With(&Sight::deadzoneZooming)), 5, true, true},
        {"RaisedBlockWithDeadzoneZooming",
         Raised([] { Sight s = With(&Sight::deadzoneZooming); s.blockWeapon = true; return s; }()), 5, false, true},
        {"RaisedScopeThatKeepsIt", Raised(With(&Sight::showsWhenRaised)), 5, true, true},
        {"MeleeKeepsWhatShows", Raised(With(&Sight::melee)), 5, false, false},
        {"BlockingMeleeMayHide", Raised([] { Sight s = With(&Sight::melee); s.blockWeapon = true; return s; }()), 5,
         false, true},
        {"EmptyHandsKeepWhatShows", Raised(With(&Sight::unarmed)), 5, false, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct AlphaCase {
  const char* name;
  Sight sight;
  bool enabled;
  float alpha;
};

struct Alpha : ::testing::TestWithParam<AlphaCase> {};

TEST_P(Alpha, FollowsTheLookMode) {
  const AlphaCase& c = GetParam();
  TestApp t;
  GameObject* o = GameObject::Create("Crosshair");
  // An alpha that is neither 0 nor 1, so an expected 0.6 can come from nothing but the image's own
  // colour, not from a fixed full or empty value.
  o->AddComponent<Image>()->SetColor({1, 1, 1, 0.6f});
  Crosshair x;
  x.object = o;
  x.enabled = c.enabled;
  x.Attach();
  EXPECT_FLOAT_EQ(x.Alpha(c.sight), c.alpha);
}

// Builds the deadzone zoom rows; the arguments are raised, third person and sway leading, in that
// order.
Sight Dz(bool raised, bool third, bool sway) {
  Sight s;
  s.deadzoneZooming = true;
  s.raised = raised, s.thirdPerson = third, s.swayLeading = sway;
  return s;
}

// With deadzone zooming, raised gives 1 and lowered gives 0, but third person or a leading sway
// goes back to the image's own alpha. A crosshair switched off, or a weapon that shows none, gives
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, Alpha,
                         ::testing::ValuesIn(std::vector<AlphaCase>{
                             {"Plain", Sight{}, true, 0.6f},
                             {"SwitchedOffInTheScene", Sight{}, false, 0},
                             {"WeaponWithoutAimingCrosshair", [] { Sight s; s.showsAiming = false; return s; }(), true, 0},
                             {"DeadzoneZoomingRaised", Dz(true, false, false), true, 1},
                             {"DeadzoneZoomingLowered", Dz(false, false, false), true, 0},
                             {"DeadzoneZoomingSwayLeading", Dz(false, false, true), true, 0.6f},
                             {"DeadzoneZoomingThirdPerson", Dz(true, true, false), true, 0.6f},
                             {"DeadzoneLooking", With(&Sight::deadzoneLooking), true, 1},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The app is declared first, so it exists before the constructor creates objects and is destroyed
// last. The image pointers are borrowed from those objects.
struct Hud {
  TestApp t;
  Crosshair x;
  Image *image = nullptr, *marker = nullptr;
  Hud() {
    x.object = GameObject::Create("Crosshair");
    image = x.object->AddComponent<Image>();
    x.markerObject = GameObject::Create("Hitmarker");
    marker = x.markerObject->AddComponent<Image>();
    x.aimingSprite = "aim";
    x.pickupSprite = "hand";
    // Attach comes once the objects and sprite names are in place, since it works on them; it also
    // hides the marker.
    x.Attach();
  }
};

TEST(Crosshair, TheHitMarkerFlashesOnceForThreeTenthsAndNeverForMelee) {
  Hud h;
  EXPECT_FALSE(h.marker->enabled()) << "attached hidden";
  // Hit is given just the time of the hit; UpdateMarker then shows the marker, says once that the
  // sound is due, and hides the marker when 0.3 s have passed. At 10.31 the hit is 0.31 s old.
  h.x.Hit(10);
  EXPECT_TRUE(h.x.UpdateMarker(10.1f, false)) << "the first frame sounds";
  EXPECT_TRUE(h.marker->enabled());
  EXPECT_FALSE(h.x.UpdateMarker(10.2f, false)) << "once per hit";
  EXPECT_FALSE(h.x.UpdateMarker(10.31f, false));
  EXPECT_FALSE(h.marker->enabled());
  h.x.Hit(20);
  // The second argument marks a melee weapon: the hit is as fresh as the first one was at 10.1,
  // yet it neither sounds nor shows.
  EXPECT_FALSE(h.x.UpdateMarker(20.1f, true));
  EXPECT_FALSE(h.marker->enabled()) << "a knife hit shows no marker";
}

TEST(Crosshair, ShowsAPickupSpriteAndGoesBackToTheAimWithItsColour) {
  Hud h;
  // The argument and textureState run opposite ways: ShowReticle(0) is the pickup sprite and sets
  // textureState to 1, ShowReticle(1) is the aim and sets it to 0.
  h.x.ShowReticle(0);
  EXPECT_EQ(h.image->sprite(), "hand");
  EXPECT_FLOAT_EQ(h.image->color().a, 0.95f);
  EXPECT_EQ(h.x.textureState, 1);
  // Update also sets the image's alpha, so without regard to the reticle state it would overwrite
  // the pickup's 0.95 here.
  h.x.Update(Sight{}, 5);
  EXPECT_FLOAT_EQ(h.image->color().a, 0.95f) << "the pickup sprite keeps the pickup colour";
  h.x.ShowReticle(1);
  EXPECT_EQ(h.image->sprite(), "aim");
  EXPECT_EQ(h.x.textureState, 0);
  // The time stays at 5 in both calls, so the raised flag alone turns the image off and on again.
  h.x.Update(Raised(Sight{}), 5);
  EXPECT_FALSE(h.image->enabled());
  h.x.Update(Sight{}, 5);
  EXPECT_TRUE(h.image->enabled());
}

// In the viewport, x and y run from 0 to 1 across the screen and z is the depth in front of the
// camera.
struct PointCase {
  const char* name;
  Vector3 world;
  Vector3 viewport;
};

struct Viewport : ::testing::TestWithParam<PointCase> {};

TEST_P(Viewport, PutsAWorldPointOnTheScreen) {
  const PointCase& c = GetParam();
  TestApp t;
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition({0, 1, 0});
  // 90 degrees of height, twice as wide: a point at depth d reaches the top edge at height d.
  const Vector3 at = Crosshair::ToViewport(cam->transform(), 90, 2, c.world);
  EXPECT_NEAR(at.x, c.viewport.x, 1e-4f);
  EXPECT_NEAR(at.y, c.viewport.y, 1e-4f);
  EXPECT_NEAR(at.z, c.viewport.z, 1e-4f);
}

// The camera stands at height 1, so "QuarterLeftLow" is 5 below and 10 left of the axis at depth
// 10. The view there is 20 high and 40 wide, giving 0.5 - 5/20 = 0.25 and 0.5 - 10/40 = 0.25. A
// point behind is put at the centre, and its negative z tells the caller so.
INSTANTIATE_TEST_SUITE_P(Cases, Viewport,
                         ::testing::ValuesIn(std::vector<PointCase>{
                             {"Ahead", {0, 1, 10}, {0.5f, 0.5f, 10}},
                             {"TopEdge", {0, 11, 10}, {0.5f, 1, 10}},
                             {"RightEdge", {20, 1, 10}, {1, 0.5f, 10}},
                             {"QuarterLeftLow", {-10, -4, 10}, {0.25f, 0.25f, 10}},
                             {"BehindIsTheCentre", {3, 1, -5}, {0.5f, 0.5f, -5}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
