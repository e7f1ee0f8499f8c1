// The game's side of the weapons: the out-of-ammunition watch, reloads and restocks, the
// reload bar, the grenade counter with its video refill, and air support, on a weapon set
// built in code the way the player's rig carries it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/JeepController.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "kit/path/PathMover.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/game/AdTestSetup.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The values index both `weapons` and the set's weaponOrder, so they must keep the order of the
// names in the constructor's loop. The rifle is the one named AK47.
enum Slot { kKnife = 0, kRifle = 1, kPistol = 2, kGrenades = 3 };

struct WeaponSide : ::testing::Test {
  TestApp t;
  GameManager* gm = nullptr;
  WeaponSet* set = nullptr;
  std::vector<Weapon*> weapons;
  GameObject *panel = nullptr, *jets = nullptr, *airButton = nullptr, *count = nullptr, *offer = nullptr;
  Image *barBack = nullptr, *bar = nullptr;
  Text* grenadeLabel = nullptr;

  // Builds the weapons first, then the screen objects, and the manager last with its references
  // filled in, so that it finds everything in its first frames.
  WeaponSide() {
    Scene* s = t.app().CreateScene("Level", 2);
    t.app().ActivateScene(s);
    t.app().SetActiveScene(s);

    GameObject* pivot = GameObject::Create("Fpsweapon");
    set = pivot->AddComponent<WeaponSet>();
    set->grenadeIndex = kGrenades;
    // With no switching time and no throwing interval, a test can change weapons or throw again
    // after a single frame.
    set->switchTime = 0;
    set->throwInterval = 0;
    set->grenadePrefab = "-";
    set->currentWeapon = kRifle;
    for (const char* name : {"Knife", "AK47", "Pistol", "Grenades"}) {
      GameObject* o = GameObject::Create(name);
      o->transform().SetParent(&pivot->transform(), false);
      Weapon* w = o->AddComponent<Weapon>();
      w->haveWeapon = true;
      // One second, so in the reload tests elapsed seconds equal the fraction of the bar that is
      // filled.
      w->reloadTime = 1;
      set->weaponOrder.emplace_back(o);
      weapons.push_back(w);
    }
    // This delay is what sets the knife apart from the guns built here; with no rounds at all it
    // must still not count as out of ammunition.
    weapons[kKnife]->meleeSwingDelay = 0.5f;
    // Grenades have no magazine: throws come out of `ammo`, which starts at 6, and bulletsLeft
    // stays 0.
    weapons[kGrenades]->doReload = false;
    weapons[kGrenades]->ammo = 6;
    weapons[kGrenades]->bulletsLeft = 0;
    weapons[kGrenades]->bulletsPerClip = 1;

    panel = GameObject::Create("ReloadGunPanel");
    panel->SetActive(false);
    barBack = GameObject::Create("ReloadBackground")->AddComponent<Image>();
    bar = GameObject::Create("ReloadForeground")->AddComponent<Image>();
    barBack->gameObject().SetActive(false);
    bar->gameObject().SetActive(false);
    GameObject* button = GameObject::Create("GrenadeBtn");
    count = GameObject::Create("Count");
    count->transform().SetParent(&button->transform(), false);
    offer = GameObject::Create("VideoAdNade");
    // The manager is handed the button and the counter's label but not this object, which hangs
    // under the button beside the counter.
    offer->transform().SetParent(&button->transform(), false);
    offer->SetActive(false);
    grenadeLabel = count->AddComponent<Text>();
    jets = GameObject::Create("Jets");
    jets->SetActive(false);
    airButton = GameObject::Create("AirSupportButton");

    GameObject* controller = GameObject::Create("GameManger");
    controller->SetTag("GameManger");
    gm = controller->AddComponent<GameManager>();
    gm->Fpsweapon = pivot;
    gm->ReloadGunPanel = panel;
    gm->ReloadBackgroud = barBack;
    gm->Reloadforeground = bar;
    gm->GrenadeBtn = button;
    gm->GrenadeCount = grenadeLabel;
    gm->jets = jets;
    gm->ASbtn = airButton;
    // Gives the manager time to find the weapon set and its current weapon before a test body
    // starts.
    t.Frames(2);
  }

  Weapon& W(Slot s) { return *weapons[s]; }
  // The ad controllers up, their networks answering videos as `answer` says.
  void Answer(const char* answer) { ASSERT_TRUE(ad_test::AdsAnswering(t, answer)); }
  void Select(Slot s) {
    set->SelectWeapon(s);
    // The frame lets the switch reach the manager's currentWeapon.
    t.Frames(1);
  }
  // Counts the log lines, which tells a panel raised twice from one that simply stayed up.
  int Raised() const { return t.CountLogged("OUT OF AMMO!"); }
};

TEST_F(WeaponSide, FindsTheWeaponSetAndListensToIt) {
  EXPECT_EQ(gm->weaponSet(), set);
  EXPECT_EQ(set->listener(), static_cast<WeaponListener*>(gm));
  EXPECT_EQ(gm->currentWeapon, &W(kRifle));
  Select(kPistol);
  EXPECT_EQ(gm->currentWeapon, &W(kPistol));
}

TEST_F(WeaponSide, TheWeaponsHitOnAJeepStopsItAndItsSoldiersGetOffASecondLater) {
  GameObject* jeep = GameObject::Create("Truck");
  auto* mover = jeep->AddComponent<PathMover>();
  jeep->AddComponent<JeepController>();
  GameObject* soldier = GameObject::Create("Rider");
  soldier->transform().SetParent(&jeep->transform(), false);
  soldier->SetActive(false);
  jeep->GetComponent<JeepController>()->Enemies.emplace_back(soldier);
  t.Frames(1);
  // Asserted before the call below, which has nothing to call if the manager did not hook itself
  // in.
  ASSERT_TRUE(set->onShotHit) << "the game listens to what the player's shots hit";
  set->onShotHit(*jeep);
  EXPECT_FALSE(mover->moving);
  // A tenth past the second that the soldiers wait after a hit.
  t.Advance(1.1);
  EXPECT_TRUE(soldier->activeSelf());
  EXPECT_EQ(soldier->transform().parent(), nullptr);
}

// Which states of a weapon count as out of ammunition.
struct State {
  const char* what;
  Slot slot;
  int inMagazine, inReserve;
  bool out;
};
struct OutOfAmmo : WeaponSide, ::testing::WithParamInterface<State> {};

TEST_P(OutOfAmmo, RaisesThePanelOnlyWhenNothingIsLeftToFire) {
  const State& s = GetParam();
  Select(s.slot);
  // The counts are written straight into the weapon, with no call to the manager, so the watch has
  // to notice them during the frames that follow.
  W(s.slot).bulletsLeft = s.inMagazine;
  W(s.slot).ammo = s.inReserve;
  // Three frames and not one, so that a panel raised anew in each frame would show as a count of
  // 3.
  t.Frames(3);
  EXPECT_EQ(panel->activeSelf(), s.out) << s.what;
  EXPECT_EQ(Raised(), s.out ? 1 : 0) << s.what;
  EXPECT_EQ(gm->wasOutOfAmmo, s.out) << s.what;
}

// For a weapon with a magazine both counts must be 0. A single round in either place is enough to
// keep the panel down, and the knife is exempt.
INSTANTIATE_TEST_SUITE_P(Table, OutOfAmmo,
                         ::testing::Values(State{"melee, nothing at all", kKnife, 0, 0, false},
                                           State{"rounds in the magazine, none in reserve", kRifle, 5, 0, false},
                                           State{"empty magazine, rounds in reserve", kRifle, 0, 5, false},
                                           State{"empty magazine, empty reserve", kRifle, 0, 0, true},
                                           State{"last round in reserve", kRifle, 0, 1, false}));

TEST_F(WeaponSide, AWeaponWithoutMagazineIsOutWhenItsReserveIs) {
  W(kRifle).doReload = false;
  // A full magazine count on purpose: with doReload off it must be ignored and the reserve of 0
  // decides.
  W(kRifle).bulletsLeft = 30;
  W(kRifle).ammo = 0;
  t.Frames(1);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(WeaponSide, TheMagazineRunningDryRaisesThePanelOnce) {
  W(kRifle).ammo = 0;
  W(kRifle).bulletsLeft = 2;
  t.Frames(5);
  EXPECT_FALSE(panel->activeSelf());
  W(kRifle).bulletsLeft = 0;
  t.Frames(1);
  EXPECT_TRUE(panel->activeSelf());
  gm->CloseReloadAmmoPanel();
  // The rifle is still empty all this time. wasOutOfAmmo remembers that the panel has been shown,
  // so closing it does not bring it back.
  t.Frames(30);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Raised(), 1);
}

TEST_F(WeaponSide, SwitchingAwayAndBackRaisesItAgain) {
  W(kRifle).ammo = 0;
  W(kRifle).bulletsLeft = 0;
  t.Frames(1);
  ASSERT_EQ(Raised(), 1);
  gm->CloseReloadAmmoPanel();
  // The pistol has rounds, which resets wasOutOfAmmo. Coming back to the empty rifle is then a new
  // case and raises the panel a second time.
  Select(kPistol);
  t.Frames(2);
  EXPECT_FALSE(gm->wasOutOfAmmo);
  EXPECT_FALSE(panel->activeSelf());
  Select(kRifle);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Raised(), 2);
}

TEST_F(WeaponSide, AddedAmmoIsCappedAndAnEmptyMagazineReloadsAtOnce) {
  W(kRifle).ammo = 170;
  W(kRifle).maxAmmo = 180;
  W(kRifle).bulletsLeft = 0;
  // 170 + 50 would be 220 and is cut to the maximum of 180. The log names the amount asked for and
  // the total after the cut.
  gm->AddAmmoToCurrentWeapon(50);
  EXPECT_EQ(W(kRifle).ammo, 180);
  EXPECT_TRUE(t.Logged({"Added 50 ammo. Total: 180"}));
  EXPECT_TRUE(W(kRifle).reloading);
  EXPECT_TRUE(t.Logged({"Reloading: AK47"}));
  t.Advance(1.1);
  EXPECT_EQ(W(kRifle).bulletsLeft, 30);
}

TEST_F(WeaponSide, AddedAmmoWithRoundsInTheMagazineDoesNotReload) {
  W(kRifle).ammo = 0;
  // Three rounds left are enough to hold back the automatic reload, which is meant for an empty
  // magazine.
  W(kRifle).bulletsLeft = 3;
  gm->AddAmmoToCurrentWeapon(10);
  EXPECT_EQ(W(kRifle).ammo, 10);
  EXPECT_FALSE(W(kRifle).reloading);
}

TEST_F(WeaponSide, ANegativeAmountIsRefused) {
  W(kRifle).ammo = 20;
  // The reserve stays at 20 and does not drop to 15.
  gm->AddAmmoToCurrentWeapon(-5);
  EXPECT_EQ(W(kRifle).ammo, 20);
}

struct Refusal {
  bool doReload;
  int inMagazine, inReserve;
  const char* why;
};
struct ReloadRefusal : WeaponSide, ::testing::WithParamInterface<Refusal> {};

// A reload needs a weapon that uses a magazine, rounds in reserve and room in the magazine. Each
// row breaks one of these and keeps the other two, so the reason logged is unambiguous.
TEST_P(ReloadRefusal, SaysWhyAndLeavesTheWeapon) {
  const Refusal& r = GetParam();
  W(kRifle).doReload = r.doReload;
  W(kRifle).bulletsLeft = r.inMagazine;
  W(kRifle).ammo = r.inReserve;
  gm->ReloadCurrentWeapon();
  EXPECT_TRUE(t.Logged({"Cannot reload - ", r.why}));
  EXPECT_FALSE(W(kRifle).reloading);
}

INSTANTIATE_TEST_SUITE_P(Table, ReloadRefusal,
                         ::testing::Values(Refusal{false, 0, 50, "Weapon doesn't use reloading"},
                                           Refusal{true, 0, 0, "No ammo in reserve"},
                                           Refusal{true, 30, 50, "Magazine already full"}));

TEST_F(WeaponSide, TheReloadBarFillsOverTheReloadAndGoes) {
  // Ten rounds leave room in the magazine; a full one would be refused and no bar would appear.
  W(kRifle).bulletsLeft = 10;
  gm->ReloadCurrentWeapon();
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_TRUE(barBack->gameObject().activeSelf());
  t.Advance(0.5);
  // Half of the one-second reload has passed. The tolerance of 0.05 allows for a few frames either
  // way.
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
  t.Advance(0.6);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_FALSE(barBack->gameObject().activeSelf());
}

TEST_F(WeaponSide, ASwitchMidReloadTakesTheBarAway) {
  W(kRifle).bulletsLeft = 10;
  gm->ReloadCurrentWeapon();
  t.Advance(0.3);
  // The reload is 0.3 s into its one second, so the bar goes because of the switch and not because
  // the reload finished.
  Select(kPistol);
  EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(WeaponSide, AWatchedVideoRestocksAtOnce) {
  Answer("grant");
  W(kRifle).ammo = 0;
  W(kRifle).bulletsLeft = 0;
  t.Frames(1);
  ASSERT_TRUE(panel->activeSelf());
  // No time passes between this call and the checks: reserve, magazine and panel must all be
  // settled when it returns. The grenade refill, by contrast, waits for the end of the video.
  gm->GiveFullAmmo();
  EXPECT_EQ(W(kRifle).ammo, W(kRifle).maxAmmo);
  EXPECT_EQ(W(kRifle).bulletsLeft, W(kRifle).bulletsPerClip);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(WeaponSide, NoVideoNoRestock) {
  Answer("none");
  W(kRifle).ammo = 0;
  W(kRifle).bulletsLeft = 0;
  t.Frames(1);
  // With no video to show, the weapon stays empty and the panel stays up, so the player can try
  // again.
  gm->GiveFullAmmo();
  EXPECT_EQ(W(kRifle).ammo, 0);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(WeaponSide, TheSixthGrenadeSwapsTheCounterForTheVideoOffer) {
  Answer("grant");
  EXPECT_EQ(grenadeLabel->text(), "6");
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(set->ThrowGrenade());
    t.Frames(1);
    // The label counts down from 5 to 1 over five throws. The sixth hides it instead of writing 0.
    EXPECT_EQ(grenadeLabel->text(), std::to_string(6 - i));
  }
  EXPECT_TRUE(count->activeSelf());
  ASSERT_TRUE(set->ThrowGrenade());
  t.Frames(1);
  EXPECT_EQ(gm->TotalGrenades, 0);
  EXPECT_FALSE(count->activeSelf());
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_EQ(grenadeLabel->text(), "1");  // hidden, and left as it was

  gm->AdVideogenerade();
  EXPECT_TRUE(offer->activeSelf());  // not before the video has been watched
  t.Advance(ad_test::kVideoSeconds);
  EXPECT_TRUE(count->activeSelf());
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(grenadeLabel->text(), "3");
  EXPECT_EQ(gm->TotalGrenades, 3);
  // The refill has to reach the weapon's own reserve as well as the manager's total and the label,
  // or the next throw would disagree with the counter.
  EXPECT_EQ(W(kGrenades).ammo, 3);
}

TEST_F(WeaponSide, AVideoClosedEarlyLeavesTheOffer) {
  Answer("refuse");
  for (int i = 0; i < 6; ++i) {
    set->ThrowGrenade();
    t.Frames(1);
  }
  ASSERT_TRUE(offer->activeSelf());
  gm->AdVideogenerade();
  // Time is given for an answer to arrive, so an offer still standing means that the refusal
  // brought no grenades.
  t.Advance(3);
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_EQ(W(kGrenades).ammo, 0);
}

TEST_F(WeaponSide, AirSupportComesOncePerLevel) {
  gm->AirSupport();
  EXPECT_TRUE(jets->activeSelf());
  EXPECT_FALSE(airButton->activeSelf());
  // The jets stay for 15 s; the checks fall at 14.9 and 15.1 s.
  t.Advance(14.9);
  EXPECT_TRUE(jets->activeSelf());
  t.Advance(0.2);
  EXPECT_FALSE(jets->activeSelf());
  // The jets are off again by now, so if they stay off, the call was refused for having been used
  // and not for being still under way.
  gm->AirSupport();
  EXPECT_FALSE(jets->activeSelf());
  EXPECT_EQ(t.CountLogged("air support called in"), 1);
}

TEST_F(WeaponSide, NothingHappensBeforeAWeaponIsFound) {
  gm->Fpsweapon = nullptr;
  // This second manager is given neither a player nor a weapon object, so its currentWeapon stays
  // null and each of the four calls has to cope with that.
  GameManager* other = GameObject::Create("Other")->AddComponent<GameManager>();
  t.Frames(1);
  other->ReloadCurrentWeapon();
  other->AddAmmoToCurrentWeapon(10);
  other->RestockCurrentWeapon();
  other->CheckAmmo();
  EXPECT_EQ(other->currentWeapon, nullptr);
  EXPECT_FALSE(t.Logged({"Added 10"}));
}

TEST_F(WeaponSide, ThePlayersVitalsLeadToTheirWeaponSet) {
  GameObject* rig = GameObject::Create("OtherRig");
  WeaponSet* own = rig->AddComponent<WeaponSet>();
  GameObject* gun = GameObject::Create("M4");
  gun->transform().SetParent(&rig->transform(), false);
  gun->AddComponent<Weapon>()->haveWeapon = true;
  GameObject* body = GameObject::Create("PlayerBody");
  FPSPlayer* vitals = body->AddComponent<FPSPlayer>();
  // The first of two routes to a weapon set: from the player's object through its FPSPlayer. The
  // second is Fpsweapon, which is aimed at the fixture's set so that the result shows which route
  // won.
  vitals->PlayerWeaponsComponent = own;
  GameManager* other = GameObject::Create("OtherManager")->AddComponent<GameManager>();
  other->Fpsplayer = body;
  other->Fpsweapon = &set->gameObject();  // the player's answer comes first
  t.Frames(2);
  EXPECT_EQ(other->weaponSet(), own);
}

TEST_F(WeaponSide, WeaponsThatArriveLateAreFoundSoon) {
  GameObject* rig = GameObject::Create("LateRig");
  GameManager* late = GameObject::Create("LateManager")->AddComponent<GameManager>();
  // The rig exists but has no WeaponSet yet, so the first search finds nothing and has to be
  // repeated later.
  late->Fpsweapon = rig;
  t.Frames(2);
  EXPECT_EQ(late->weaponSet(), nullptr);
  WeaponSet* lateSet = rig->AddComponent<WeaponSet>();
  GameObject* gun = GameObject::Create("M4");
  gun->transform().SetParent(&rig->transform(), false);
  // weaponOrder is left empty here, so the set has to take up the weapon that lies under it for
  // currentWeapon to be filled.
  Weapon* w = gun->AddComponent<Weapon>();
  w->haveWeapon = true;
  // The search is not expected in the very next frame, but it must have been repeated within a
  // second.
  t.Advance(1);
  EXPECT_EQ(late->weaponSet(), lateSet);
  EXPECT_EQ(late->currentWeapon, w);
}

}  // namespace
