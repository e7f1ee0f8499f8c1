// The weapon side of the HUD on its own: the out-of-ammunition watch, the ammunition
// operations on the weapon in hand, the reload bar and the grenade counter with its offer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponHud.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The panel and the offer start inactive, so a test that finds one active knows the HUD raised it.
struct Hud : ::testing::Test {
  TestApp t;
  WeaponHud hud;
  GameObject *panel = nullptr, *counter = nullptr, *offer = nullptr;
  Image *back = nullptr, *bar = nullptr;
  Text* label = nullptr;
  Weapon* gun = nullptr;

  Hud() {
    panel = GameObject::Create("ReloadGunPanel");
    panel->SetActive(false);
    back = GameObject::Create("ReloadBackground")->AddComponent<Image>();
    bar = GameObject::Create("ReloadForeground")->AddComponent<Image>();
    counter = GameObject::Create("Count");
    label = counter->AddComponent<Text>();
    offer = GameObject::Create("VideoAdNade");
    offer->SetActive(false);
    gun = GameObject::Create("AK47")->AddComponent<Weapon>();
    gun->haveWeapon = true;
    // The order of this list matters: several parts share a type, so swapping the two images, or
    // the panel with the offer, would still compile and drive the wrong object.
    hud.Attach({panel, back, bar, label, counter, offer});
    t.Frames(2);
  }
};

TEST_F(Hud, ThePanelRisesOncePerEmptySpellAndStaysUntilClosed) {
  // The log count is a running total over all the steps so far, not the number of lines one step
  // adds.
  struct Step {
    int magazine, reserve;
    bool close, panelUp, raised;
    int linesSoFar;
    const char* what;
  };
  // The steps share one weapon and one HUD, so each starts from what the last one left. Closing
  // the panel on an empty weapon leaves the raised flag set, which keeps the panel down; the
  // reserve of 30 clears the flag, and running dry again then logs the second line.
  const std::vector<Step> steps = {
      {5, 0, false, false, false, 0, "rounds in the magazine: not out yet"},
      {0, 0, false, true, true, 1, "magazine and reserve empty: raised"},
      {0, 0, true, false, true, 1, "closed while still empty: it does not come back"},
      {0, 30, false, false, false, 1, "reserve again: armed, the panel stays closed"},
      {0, 0, false, true, true, 2, "dry again: raised again"},
  };
  for (const Step& s : steps) {
    gun->bulletsLeft = s.magazine;
    gun->ammo = s.reserve;
    // Closing comes before the watch, so that Watch meets a closed panel with the weapon still
    // empty.
    if (s.close) hud.CloseOutOfAmmoPanel();
    // Watching twice in the same state shows that the second call neither changes the panel nor
    // logs the line again.
    hud.Watch(gun);
    hud.Watch(gun);
    EXPECT_EQ(panel->activeSelf(), s.panelUp) << s.what;
    EXPECT_EQ(hud.outOfAmmoRaised, s.raised) << s.what;
    EXPECT_EQ(t.CountLogged("OUT OF AMMO! (AK47)"), s.linesSoFar) << s.what;
  }
}

TEST_F(Hud, ABladeIsNeverOutOfAmmunition) {
  // A swing delay above zero marks the weapon as a blade. With both counts at zero a gun would
  // raise the panel here.
  gun->meleeSwingDelay = 0.5f;
  gun->bulletsLeft = gun->ammo = 0;
  hud.Watch(gun);
  // Having no weapon in hand is valid input and leaves the panel down too.
  hud.Watch(nullptr);
  EXPECT_FALSE(panel->activeSelf());
}

struct AmmoCase {
  const char* name;
  int reserve, maximum, magazine, amount;
  int reserveAfter;
  const char* logged;
};

struct AddAmmo : Hud, ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AddAmmo, CapsAtTheMaximumAndReloadsAnEmptyMagazine) {
  const AmmoCase& c = GetParam();
  gun->ammo = c.reserve;
  gun->maxAmmo = c.maximum;
  gun->bulletsLeft = c.magazine;
  hud.AddAmmo(*gun, c.amount);
  EXPECT_EQ(gun->ammo, c.reserveAfter);
  EXPECT_TRUE(t.Logged({c.logged})) << c.logged;
  // The reload line must appear once in the case that expects it and not at all in the others, so
  // adding rounds to the reserve does not start a reload while the magazine still holds some.
  EXPECT_EQ(t.CountLogged("Reloading: AK47"), std::string(c.logged) == "Reloading: AK47" ? 1 : 0);
}

// 170 plus 50 is 220, capped to 180, while the log still names the 50 asked for. Adding the
// largest int to 10 would overflow, so the cap has to be applied without forming that sum in an
// int. In the empty magazine case the reserve still reads 20 straight after the call: the reload
// has begun but has not yet moved any rounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddAmmo,
    ::testing::ValuesIn(std::vector<AmmoCase>{
        {"TopsUp", 10, 180, 30, 50, 60, "Added 50 ammo. Total: 60"},
        {"CapsAtTheMaximum", 170, 180, 30, 50, 180, "Added 50 ammo. Total: 180"},
        {"NoOverflowPastTheLargestInt", 10, 180, 30, std::numeric_limits<int>::max(), 180, "Total: 180"},
        {"EmptyMagazineReloadsAtOnce", 0, 180, 0, 20, 20, "Reloading: AK47"},
        {"NegativeRefused", 10, 180, 30, -5, 10, "-5 rounds refused"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct ReloadCase {
  const char* name;
  bool magazines;
  int reserve, magazine;
  const char* logged;
};

struct Reload : Hud, ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, SaysWhyAWeaponCannotTakeOne) {
  const ReloadCase& c = GetParam();
  gun->doReload = c.magazines;
  gun->ammo = c.reserve;
  gun->bulletsLeft = c.magazine;
  gun->bulletsPerClip = 30;
  hud.Reload(*gun);
  EXPECT_TRUE(t.Logged({c.logged})) << c.logged;
}

// Each refusal has one cause. The weapon without magazines has 90 in reserve and an empty
// magazine, so doReload alone stops it; the empty reserve comes with a magazine that has room; and
// the full magazine holds 30, equal to the bulletsPerClip set in the test.
INSTANTIATE_TEST_SUITE_P(Cases, Reload,
                         ::testing::ValuesIn(std::vector<ReloadCase>{
                             {"NoMagazines", false, 90, 0, "Cannot reload - Weapon doesn't use reloading"},
                             {"EmptyReserve", true, 0, 0, "Cannot reload - No ammo in reserve"},
                             {"HalfEmpty", true, 90, 12, "Reloading: AK47"},
                             {"Full", true, 90, 30, "Cannot reload - Magazine already full"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hud, ARestockFillsBothAndTakesThePanelDown) {
  gun->bulletsLeft = gun->ammo = 0;
  hud.Watch(gun);
  // Without this the last check would pass even if the panel had never come up.
  ASSERT_TRUE(panel->activeSelf());
  // Restock has to lower the panel itself, since Watch is not called again before the check.
  hud.Restock(*gun);
  EXPECT_EQ(gun->ammo, gun->maxAmmo);
  EXPECT_EQ(gun->bulletsLeft, gun->bulletsPerClip);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Hud, TheReloadBarFillsOverTheReloadAndGoesAwayWithIt) {
  hud.ShowReload(2);
  EXPECT_TRUE(back->gameObject().activeSelf());
  EXPECT_TRUE(bar->gameObject().activeSelf());
  // One second of a two second reload is half the bar; the tolerance leaves room for time that
  // moves in whole frames.
  t.Advance(1);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  hud.ShowReload(2);  // a second reload starts the bar afresh
  EXPECT_NEAR(bar->fillAmount(), 0.0f, 0.001f);
  // Running half a second past the end shows that the fill stops at 1.
  t.Advance(2.5);
  EXPECT_NEAR(bar->fillAmount(), 1.0f, 0.001f);
  hud.HideReload();
  EXPECT_FALSE(back->gameObject().activeSelf());
  EXPECT_FALSE(bar->gameObject().activeSelf());
  // None of these can serve as a divisor for progress. NaN needs its own case because every
  // ordered comparison with it is false, so a plain test for zero or less would let it through.
  for (float nonsense : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    hud.ShowReload(nonsense);
    EXPECT_EQ(bar->fillAmount(), 1.0f) << "no length to fill over: shown full";
  }
}

TEST_F(Hud, TheLastGrenadeGivesWayToTheOfferAndARefillBringsTheCounterBack) {
  ASSERT_EQ(label->text(), "6");
  // Five throws take the counter from 6 to 1 with the offer still hidden; the sixth, after the
  // loop, is the one that swaps them.
  for (int left = 5; left >= 1; --left) {
    hud.GrenadeThrown();
    EXPECT_EQ(label->text(), std::to_string(left));
    EXPECT_FALSE(hud.grenadeOfferShown());
  }
  hud.GrenadeThrown();
  EXPECT_EQ(hud.grenades, 0);
  EXPECT_TRUE(hud.grenadeOfferShown());
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_FALSE(counter->activeSelf());
  EXPECT_EQ(label->text(), "1") << "the offer covers the label; it keeps its last number";
  // Throwing with none left must be harmless, as the count would otherwise go to -1.
  hud.GrenadeThrown();
  EXPECT_EQ(hud.grenades, 0) << "never below none";
  hud.RefillGrenades(3);
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(label->text(), "3");
}

TEST(WeaponHudParts, EveryPartMayBeMissing) {
  TestApp t;
  WeaponHud hud;
  // Attach has to lift a negative starting count to 0.
  hud.grenades = -4;
  // An empty list leaves every part null, so each call below runs with nothing to draw on.
  hud.Attach({});
  EXPECT_EQ(hud.grenades, 0);
  Weapon* gun = GameObject::Create("Pistol")->AddComponent<Weapon>();
  gun->bulletsLeft = gun->ammo = 0;
  hud.Watch(gun);
  // The watch keeps its state without a panel to show.
  EXPECT_TRUE(hud.outOfAmmoRaised);
  hud.ShowReload(1);
  hud.HideReload();
  hud.GrenadeThrown();
  hud.RefillGrenades(3);
  EXPECT_EQ(hud.grenades, 3);
}

}  // namespace
