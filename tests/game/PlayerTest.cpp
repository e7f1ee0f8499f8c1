/*
 * Drives the player component on a small built rig through damage, healing, revival, zoom,
 * automatic fire, the crosshair, pickups, hunger, bullet time and pausing. Tests set flags on the
 * rig's input or call the player directly, let frames or seconds pass, then read hit points,
 * labels, the time scale, the recorded clips and the mission's ending. Nothing here clears a press
 * flag but the test that set it, so a flag left on counts in the following frames too. The player
 * starts with 100 hit points of a possible 200, so the start shows as 50 per cent. Kits are kept
 * in SavedState, not in the player.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedVideos.h"
#include "game/mission/AutoShooting.h"
#include "game/mission/FPSPlayer.h"
#include "game/mission/GameManager.h"
#include "game/mission/HealthPickup.h"
#include "game/shared/SavedState.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/enemies/NpcRegistry.h"
#include "kit/fps/Ironsights.h"
#include "kit/fps/PainFade.h"
#include "kit/fps/ScreenFade.h"
#include "kit/fps/Walker.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponPickup.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/game/AdTestSetup.h"
#include "tests/kit/RigFixture.h"

using namespace eng;
using rig_test::Rig;

namespace {

// A null parent leaves the object at the top of the scene, which is how the Hud is made.
GameObject* Child(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  return o;
}

// The colour is the label's own, which the health text keeps while hit points are above the
// warning levels; kOwn below repeats it and has to stay equal.
Text* Label(const char* name, GameObject* parent) {
  Text* t = Child(name, parent)->AddComponent<Text>();
  t->SetColor({0.2f, 0.9f, 0.2f, 1});
  return t;
}

// The rig with one gun in hand, the player's interface and a mission controller that is
// switched off (only its ending and clips are read).
class PlayerTest : public ::testing::Test {
 protected:
  // Wires the parts first and runs frames last, so the components start with their references in
  // place.
  void SetUp() override {
    for (const char* clip : {"painBig", "painLittle", "die", "beep", "healthUp", "full", "picked", "block"})
      AudioSystem::Current()->clips().Register(clip, 0.3f);

    GameObject::Create(NpcRegistry::kObjectName)->AddComponent<NpcRegistry>();
    GameObject* gmObj = GameObject::Create("GameManager");
    gmObj->SetActive(false);
    gm = gmObj->AddComponent<GameManager>();
    gm->Pickupbeep = "beep";
    gm->PickupHealth = "healthUp";
    // Set by hand, so that the player's code can reach this controller although its object is
    // switched off.
    GameManager::instance = gm;

    GameObject* hud = Child("Hud", nullptr);
    healthBtn = Child("HealthBtn", hud);
    // Starts unusable, so that the level-start test can see it being made usable.
    healthBtn->AddComponent<Button>()->SetInteractable(false);
    videoAd = Child("VideoAdHealth", hud);
    gm->HealthBtn = healthBtn;

    gun = Child("Rifle", rig.weaponObj.get())->AddComponent<Weapon>();
    // Only the rifle is owned. The pistol stands second in the weapon order, at index 1, and waits
    // for the weapon pickup test.
    gun->haveWeapon = true;
    set = rig.weaponObj->AddComponent<WeaponSet>();
    pistol = Child("Pistol", rig.weaponObj.get())->AddComponent<Weapon>();
    set->weaponOrder = {&gun->gameObject(), &pistol->gameObject()};
    set->cameraObj = rig.camera;

    player = rig.player->AddComponent<FPSPlayer>();
    player->HealthText_ = Label("Health", hud);
    player->HealthText2 = Label("HealthShadow", hud);
    player->TotalKits = Label("Kits", hud);
    player->HealthIMG = Child("HealthBar", hud)->AddComponent<Image>();
    player->RevivalObj = Child("Revival", hud);
    // The ring is a child of the revival panel, so it is shown and hidden together with it.
    ring = Child("Ring", player->RevivalObj.get())->AddComponent<Image>();
    player->RevivalObj->SetActive(false);
    player->painFadeObj = rig.painFadeObj;
    player->levelLoadFadeObj = rig.levelLoadFadeObj;
    player->painBig = "painBig";
    player->painLittle = "painLittle";
    player->die = "die";
    GameObject* crosshair = Child("Crosshair", hud);
    crosshair->AddComponent<RectTransform>();
    crosshair->AddComponent<Image>();
    player->crosshairUiObj = crosshair;
    // Two frames carry out the start of the level: when a test body begins, the kits have been
    // given out and the rig's root is gone.
    app.Frames(2);
  }

  RecordingAudioBackend& heard() { return *AudioSystem::recording(); }
  // Counts the plays since the recording was last cleared. The cast keeps comparisons with plain
  // int literals from mixing signed and unsigned values.
  int64_t Plays(const char* clip) { return static_cast<int64_t>(heard().Plays(clip).size()); }
  // A frame-by-frame hold of the zoom control.
  void Zoom(bool held, double seconds) {
    // The control stays as set after the call returns; a later call with false is what lets go of
    // it.
    rig.input->zoomHold = held;
    app.Advance(seconds);
  }
  // The heal amount is left at the component's default, and the tests count on it being 25 (150
  // becomes 175).
  GameObject* Pickup(const Vector3& at) {
    GameObject* o = rig_test::Block("Medkit", at, {0.4f, 0.4f, 0.4f});
    o->SetTag("Usable");
    auto* p = o->AddComponent<HealthPickup>();
    p->pickupSound = "picked";
    p->fullSound = "full";
    return o;
  }

  // The app has to come before the rig: members are initialised in the order they are declared,
  // and BuildRig creates its objects in the running app.
  testing_support::TestApp app;
  Rig rig = rig_test::BuildRig();
  GameManager* gm = nullptr;
  Weapon* gun = nullptr;
  Weapon* pistol = nullptr;  // not held
  WeaponSet* set = nullptr;
  FPSPlayer* player = nullptr;
  GameObject *healthBtn = nullptr, *videoAd = nullptr;
  Image* ring = nullptr;
};

// ---------------------------------------------------------------------------------------
// Health display

struct DisplayCase {
  float change;  // healed when positive, damage when negative
  const char* label;
  Color color;
};

class HealthDisplay : public PlayerTest, public ::testing::WithParamInterface<DisplayCase> {};

// The label divides by the cap of 200: healing 1 gives 101 points, 50.5 per cent, shown as 50, and
// damage of 3 gives 97 points, 48.5 per cent, shown as 48. Both halves go to the even neighbour.
// The colour looks at the raw points instead, so 41 and 40 both read "20" but differ in colour.
TEST_P(HealthDisplay, ShowsThePercentageRoundedHalfToEvenColouredByRawHitPoints) {
  const DisplayCase& c = GetParam();
  if (c.change > 0) player->HealPlayer(c.change);
  else player->ApplyDamage(-c.change, nullptr, false);
  EXPECT_EQ(player->HealthText_->text(), c.label);
  EXPECT_EQ(player->HealthText2->text(), c.label);
  EXPECT_EQ(player->HealthText_->color(), c.color);
  // The bar is measured against 100 points and not the cap, so it is already full when the label
  // says 50.
  EXPECT_NEAR(player->HealthIMG->fillAmount(), std::min(player->hitPoints / 100.0f, 1.0f), 1e-5f);
}

const Color kOwn{0.2f, 0.9f, 0.2f, 1};
INSTANTIATE_TEST_SUITE_P(Player, HealthDisplay,
                         ::testing::ValuesIn(std::vector<DisplayCase>{
                             {1, "50", kOwn},                                 // 50.5 % shows 50
                             {-3, "48", kOwn},                                // 48.5 % shows 48
                             {-59, "20", kOwn},                               // 41 hit points
                             {-60, "20", {1, 0.92156863f, 0.015686275f, 1}},  // 40: yellow
                             {-75, "12", {1, 0, 0, 1}},                       // 25, 12.5 %: red
                         }));

// ---------------------------------------------------------------------------------------
// First-aid kits and pickups

struct KitCase {
  float hitPoints;
  int kits;
  float hitPointsAfter;
  int kitsAfter;
  const char* clip;
};

class FirstAidKit : public PlayerTest, public ::testing::WithParamInterface<KitCase> {};

// A kit is worth 90 points. 60 becomes 150; 195 would become 285 and is held at 200, but the kit
// is still spent. At exactly 200 nothing is spent and the beep plays.
TEST_P(FirstAidKit, HealsUpToTheCapOrBeepsAndKeepsTheKit) {
  const KitCase& c = GetParam();
  player->hitPoints = c.hitPoints;
  SavedState::Set(savekeys::FirstAidKit, c.kits);
  // Drops whatever was heard during set-up, so that the count below belongs to the kit alone.
  heard().Clear();
  player->AddHealthToPlayer();
  EXPECT_FLOAT_EQ(player->hitPoints, c.hitPointsAfter);
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), c.kitsAfter);
  EXPECT_EQ(player->TotalKits->text(), std::to_string(c.kitsAfter == 15 ? 15 : c.kitsAfter));
  EXPECT_EQ(Plays(c.clip), 1);
}

INSTANTIATE_TEST_SUITE_P(Player, FirstAidKit,
                         ::testing::ValuesIn(std::vector<KitCase>{
                             {200, 15, 200, 15, "beep"},      // at the cap: no kit used
                             {195, 15, 200, 14, "healthUp"},  // the heal is capped
                             {60, 3, 150, 2, "healthUp"},
                         }));

TEST_F(PlayerTest, LevelStartGivesFifteenKitsAndAUsableButton) {
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), 15);
  EXPECT_EQ(player->TotalKits->text(), "15");
  EXPECT_TRUE(healthBtn->GetComponent<Button>()->interactable());
  EXPECT_FALSE(videoAd->activeSelf());
  EXPECT_EQ(FPSPlayer::instance.get(), player);
  // A Ref turns false once its object is destroyed. The camera's Ref stays true, which shows that
  // the parts were taken out of the root before it went.
  EXPECT_FALSE(rig.root) << "the rig's root goes, its parts stay";
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
  EXPECT_TRUE(rig.camera);
  for (auto [a, b] : {std::pair{8, 13}, {8, 2}, {8, 12}, {11, 12}, {12, 12}})
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(a, b)) << a << " and " << b;
  // The control for the loop above: a pair that must still collide, so the loop can't pass merely
  // because all collisions are ignored.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
}

// One kit takes 50 points to 140 and leaves none, so the video offer replaces the counter. A
// further use changes nothing. Walking into a pickup stores one kit, which brings the counter back
// and hides the offer.
TEST_F(PlayerTest, TheLastKitShowsTheVideoOfferAndTouchingAPickupBringsTheCounterBack) {
  SavedState::Set(savekeys::FirstAidKit, 1);
  player->hitPoints = 50;
  player->AddHealthToPlayer();
  EXPECT_TRUE(videoAd->activeSelf());
  EXPECT_FALSE(player->TotalKits->gameObject().activeSelf());
  player->AddHealthToPlayer();  // no kit left: nothing
  EXPECT_FLOAT_EQ(player->hitPoints, 140);

  // The Ref is held to learn whether the pickup was destroyed; a raw pointer could not tell.
  Ref<GameObject> held(Pickup({0, 0.5f, 1.5f}));
  rig.input->moveY = 1;  // walk into it
  app.Advance(1.0);
  rig.input->moveY = 0;
  EXPECT_FALSE(held) << "touching a pickup takes it";
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), 1);
  EXPECT_TRUE(player->TotalKits->gameObject().activeSelf());
  EXPECT_EQ(player->TotalKits->text(), "1");
  EXPECT_FALSE(videoAd->activeSelf());
  EXPECT_FLOAT_EQ(player->hitPoints, 140) << "touching stores a kit and does not heal";
}

// `consumed` says whether the pickup is gone afterwards; at full health it has to stay for later.
struct UseCase {
  float hitPoints;
  float hitPointsAfter;
  bool consumed;
  const char* clip;
};

class UsePickup : public PlayerTest, public ::testing::WithParamInterface<UseCase> {};

// Unlike touching a pickup, using one heals on the spot: 190 plus 25 would be 215 and is held at
// 200. With nothing to heal, the pickup stays and the full sound plays.
TEST_P(UsePickup, TheUseControlHealsAtOnceOrPlaysTheFullSound) {
  const UseCase& c = GetParam();
  player->hitPoints = c.hitPoints;
  // In reach, straight ahead of the eye.
  const Vector3 eye = rig.camera->transform().position();
  Ref<GameObject> pickup(Pickup(eye + rig.camera->transform().forward() * 1.5f));
  app.Frames(2);
  heard().Clear();
  // Press and release are given in separate frames, as from a real control, and one more frame
  // runs before the result is read.
  rig.input->usePress = true;
  app.Frames(1);
  rig.input->usePress = false;
  rig.input->usePressUp = true;
  app.Frames(1);
  rig.input->usePressUp = false;
  app.Frames(1);
  EXPECT_FLOAT_EQ(player->hitPoints, c.hitPointsAfter);
  EXPECT_EQ(!pickup, c.consumed);
  EXPECT_EQ(Plays(c.clip), 1);
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), 15) << "using a pickup stores no kit";
}

INSTANTIATE_TEST_SUITE_P(Player, UsePickup,
                         ::testing::ValuesIn(std::vector<UseCase>{
                             {190, 200, true, "picked"},  // 25 offered, 10 taken
                             {200, 200, false, "full"},
                         }));

// The pickup is due to go after 15 seconds; the checks fall at 14.8 and 15.2. The arrow is its
// child and would be destroyed with it, so it has to be detached first. It then becomes a falling,
// solid object that can be picked up.
TEST_F(PlayerTest, ADroppedPickupGoesAfterItsTimeAndLetsStuckArrowsFall) {
  GameObject* pickup = Pickup({5, 1, 5});
  Ref<GameObject> held(pickup);
  GameObject* arrow = Child("Arrow", pickup);
  auto* body = arrow->AddComponent<Rigidbody>();
  // Kinematic and trigger are the state of an arrow stuck in something; both have to be undone for
  // it to drop and land.
  body->SetKinematic(true);
  arrow->AddComponent<BoxCollider>()->SetTrigger(true);
  app.Frames(1);
  pickup->GetComponent<HealthPickup>()->DestroyWeapon(15);
  app.Advance(14.8);
  EXPECT_TRUE(held);
  app.Advance(0.4);
  EXPECT_FALSE(held);
  EXPECT_EQ(arrow->transform().parent(), nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(arrow->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_EQ(arrow->tag(), "Usable");
}

// ---------------------------------------------------------------------------------------
// Pain and blocking

struct PainCase {
  // The hit points are those before the blow.
  float hitPoints, damage;
  const char* voice;
};

class PainVoice : public PlayerTest, public ::testing::WithParamInterface<PainCase> {};

// The limit for a heavy hit lies above 30: with 100 points, 31 gets the big voice and 30 the
// little one. With 39 points left, a blow of 10 is enough for the big voice.
TEST_P(PainVoice, BigForHeavyHitsOrLowHealth) {
  const PainCase& c = GetParam();
  player->hitPoints = c.hitPoints;
  heard().Clear();
  player->ApplyDamage(c.damage, nullptr, false);
  // The sum rules out both voices sounding for the same hit.
  EXPECT_EQ(Plays("painBig") + Plays("painLittle"), 1);
  EXPECT_EQ(Plays(c.voice), 1);
  EXPECT_GT(rig.painFade->alpha(), 0) << "an unblocked hit flashes";
}

INSTANTIATE_TEST_SUITE_P(Player, PainVoice,
                         ::testing::ValuesIn(std::vector<PainCase>{
                             {100, 31, "painBig"},
                             {39, 10, "painBig"},
                             {100, 10, "painLittle"},
                             {100, 30, "painLittle"},
                         }));

TEST_F(PlayerTest, PainVoicesAreSpacedOut) {
  player->ApplyDamage(5, nullptr, false);
  player->ApplyDamage(5, nullptr, false);
  EXPECT_EQ(Plays("painLittle"), 1) << "a second hit within half a second is silent";
  // Longer than the half second between voices, so the third hit is heard again.
  app.Advance(0.8);
  player->ApplyDamage(5, nullptr, false);
  EXPECT_EQ(Plays("painLittle"), 2);
}

struct BlockCase {
  Vector3 attacker;  // relative to the player, who faces +Z
  bool melee;
  float hitPointsAfter;
  bool blocked;
};

class Block : public PlayerTest, public ::testing::WithParamInterface<BlockCase> {};

// Half of a blocked blow is taken off: 40 becomes 20 and leaves 80 points, where an unblocked one
// leaves 60. To be blocked, a blow has to be melee and come from within the coverage in front. A
// blocked blow plays the block sound instead of the pain voice and does not flash.
TEST_P(Block, ARaisedBlockingWeaponTakesItsShareFromBlowsInFront) {
  const BlockCase& c = GetParam();
  gun->zoomIsBlock = true;
  gun->blockDefenseAmt = 0.5f;
  gun->blockCoverage = 0.5f;
  gun->onlyBlockMelee = true;
  gun->blockSound = "block";
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform().SetPosition(rig.player->transform().position() + c.attacker);
  heard().Clear();
  // Set directly, with no frame before the blow, so the zoom code gets no chance to overwrite it
  // from the input.
  player->zoomed = true;
  player->ApplyDamage(40, &enemy->transform(), c.melee);
  EXPECT_FLOAT_EQ(player->hitPoints, c.hitPointsAfter);
  EXPECT_EQ(Plays("block"), c.blocked ? 1 : 0);
  EXPECT_EQ(Plays("painLittle") + Plays("painBig"), c.blocked ? 0 : 1);
  EXPECT_EQ(rig.painFade->alpha() > 0, !c.blocked);
}

INSTANTIATE_TEST_SUITE_P(Player, Block,
                         ::testing::ValuesIn(std::vector<BlockCase>{
                             {{0, 0, 2}, true, 80, true},
                             {{0, 0, -2}, true, 60, false},  // from behind
                             {{2, 0, 0}, true, 60, false},   // from the side: outside the coverage
                             {{0, 0, 2}, false, 60, false},  // a shot, and only blows are blocked
                         }));

// ---------------------------------------------------------------------------------------
// Revival and death

TEST_F(PlayerTest, FallingBelowOneFreezesTheGameAndOffersRevival) {
  // 100 minus 150 is -50, below the limit of 1 that starts the offer.
  player->ApplyDamage(150, nullptr, false);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_TRUE(player->RevivalObj->activeSelf());
  EXPECT_TRUE(player->revivalOffered());
  // With this off, hit points below zero are stored as zero; the second hit must not start another
  // offer or a death.
  player->showHpUnderZero = false;
  player->ApplyDamage(10, nullptr, false);
  EXPECT_EQ(player->hitPoints, 0) << "damage while down only zeroes the hit points";
}

TEST_F(PlayerTest, RevivalTakenRestoresAHundredOverTheStartAndUnfreezes) {
  player->ApplyDamage(150, nullptr, false);
  // The time scale is 0 here, so a ring that moves shows that the countdown does not run on game
  // time.
  app.Advance(1.0);  // real time: the ring is running
  EXPECT_NEAR(ring->fillAmount(), 0.7f, 1e-5f);
  // Called by hand in place of the reward's callback. It fills up to the cap of 200, which the
  // label shows as 100 per cent.
  player->increasetext();  // the video was watched
  EXPECT_FLOAT_EQ(player->hitPoints, 200);
  EXPECT_EQ(player->HealthText_->text(), "100");
  EXPECT_EQ(player->HealthText2->text(), "100");
  EXPECT_FLOAT_EQ(player->HealthIMG->fillAmount(), 1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(player->RevivalObj->activeSelf());
  // Long enough for the rest of the countdown and the two seconds before a failure, had either
  // been left running.
  app.Advance(5);
  EXPECT_EQ(gm->ending(), GameManager::Ending::None) << "the countdown stopped with the revival";
}

// The offer is still open 2.1 seconds after the fall and closed by 2.4. Closing it sets time and
// sound going again and plays the death clip; the ending follows two seconds later, so the last
// check comes at 4.5.
TEST_F(PlayerTest, TheCountdownRunsOutInRealTimeIntoTheFailure) {
  player->ApplyDamage(150, nullptr, false);
  app.Advance(0.1);
  EXPECT_NEAR(ring->fillAmount(), 0.2f, 1e-5f);
  app.Advance(2.0);
  EXPECT_NEAR(ring->fillAmount(), 0.98f, 1e-5f);
  EXPECT_TRUE(player->RevivalObj->activeSelf());
  app.Advance(0.3);
  EXPECT_FALSE(player->RevivalObj->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_EQ(Plays("die"), 1);
  EXPECT_EQ(gm->ending(), GameManager::Ending::None) << "the failure follows two seconds after the death";
  app.Advance(2.1);
  EXPECT_EQ(gm->ending(), GameManager::Ending::Failure);
}

struct OfferCase {
  const char* answer;  // what the video service does
  bool revived;
};

class RevivalOffer : public PlayerTest, public ::testing::WithParamInterface<OfferCase> {};

// Do_revival only asks for the video; the revival comes through the reward. When the video is
// refused or there is none, the offer runs out and the level fails.
TEST_P(RevivalOffer, TheReviveControlAsksForAVideoThatRevivesOnlyWhenWatched) {
  const OfferCase& c = GetParam();
  // The answering service has to be in place before the control is used; without it the rest would
  // prove nothing, so the test stops.
  ASSERT_TRUE(ad_test::AdsAnswering(app, c.answer));
  player->ApplyDamage(150, nullptr, false);
  app.Advance(0.2);
  player->Do_revival();
  app.Advance(3);
  // Above 1 means revived, since a player who has fallen stays below 1.
  EXPECT_EQ(player->hitPoints > 1, c.revived);
  EXPECT_EQ(Time::timeScale(), 1);
  app.Advance(3);
  EXPECT_EQ(gm->ending(), c.revived ? GameManager::Ending::None : GameManager::Ending::Failure);
  // A revival takes its reward handler off the list, while an unrewarded offer leaves the handler
  // subscribed. That is why a reward can still arrive late, as the next cases do.
  EXPECT_EQ(RewardedVideos::handlerCount(), c.revived ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Player, RevivalOffer,
                         ::testing::ValuesIn(std::vector<OfferCase>{
                             {"grant", true},
                             {"refuse", false},
                             {"none", false},
                         }));

// The revive control is tapped with 0.3 s of the offer left; the video runs longer than that.
// The countdown waits while the video is on screen, so a watched one revives. One closed
// early lets the countdown run on into the failure, and a reward that comes after that
// (a network's callback arriving late) changes nothing.
struct LateRevivalCase {
  const char* name;
  const char* answer;
  bool lateReward;  // a reward arrives a second after the offer has run out
  bool revived;
  // GoogleTest prints the parameter with this, so a failure shows the case by its name.
  friend std::ostream& operator<<(std::ostream& out, const LateRevivalCase& c) { return out << c.name; }
};

class LateRevival : public PlayerTest, public ::testing::WithParamInterface<LateRevivalCase> {};

// The countdown ends between 2.1 and 2.4 seconds. The control is used at 2.0 and the check falls
// at 2.45, so an offer still open there means that the countdown stood still. Once the video has
// been closed early, the remainder runs out within the next second.
TEST_P(LateRevival, TheCountdownWaitsForTheVideoAndALateRewardIsIgnored) {
  const LateRevivalCase& c = GetParam();
  ASSERT_TRUE(ad_test::AdsAnswering(app, c.answer));
  player->ApplyDamage(150, nullptr, false);
  app.Advance(2.0);
  player->Do_revival();
  app.Advance(0.45);  // past the countdown's end had it not waited
  EXPECT_TRUE(player->revivalOffered()) << "the countdown waits while the video plays";
  EXPECT_TRUE(player->RevivalObj->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  app.Advance(1);
  if (c.lateReward) {
    // Makes sure that the offer really is over; a reward given while it was open would revive the
    // player and test something else.
    ASSERT_FALSE(player->revivalOffered());
    ASSERT_EQ(RewardedVideos::handlerCount(), 1u) << "the revival's handler is still subscribed";
    RewardedVideos::give_Reward();
    EXPECT_EQ(app.CountLogged("a revival reward came with no revival offer open"), 1);
  }
  app.Advance(5);
  EXPECT_EQ(player->hitPoints > 1, c.revived);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(player->RevivalObj->activeSelf());
  // One of the two lines has to appear once and the other not at all: the player either dies or is
  // revived, never both.
  EXPECT_EQ(app.CountLogged("the player died"), c.revived ? 0 : 1);
  EXPECT_EQ(app.CountLogged("the player was revived"), c.revived ? 1 : 0);
  EXPECT_EQ(gm->ending(), c.revived ? GameManager::Ending::None : GameManager::Ending::Failure);
}

INSTANTIATE_TEST_SUITE_P(Player, LateRevival,
                         ::testing::ValuesIn(std::vector<LateRevivalCase>{
                             {"Watched", "grant", false, true},
                             {"ClosedEarly", "refuse", false, false},
                             {"ClosedEarlyThenARewardAfterTheOffer", "refuse", true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The player is hurt but standing, so no offer is open. The callback then leaves the 40 points as
// they are, writes one line and does not touch the list of handlers.
TEST_F(PlayerTest, ARewardWithNoOfferOpenIsOneLineAndNothingElse) {
  player->ApplyDamage(60, nullptr, false);
  RewardedVideos::videocomplete_add([this] { player->increasetext(); });  // left by some screen
  RewardedVideos::give_Reward();
  EXPECT_FLOAT_EQ(player->hitPoints, 40);
  EXPECT_EQ(app.CountLogged("a revival reward came with no revival offer open; nothing happens"), 1);
  EXPECT_EQ(RewardedVideos::handlerCount(), 1u);
}

TEST_F(PlayerTest, ASwitchedOffPlayerTakesNoDamage) {
  rig.player->SetActive(false);  // time is up
  player->ApplyDamage(150, nullptr, false);
  // A negative heal works as damage, so it has to be stopped on the same ground as the hit before
  // it.
  player->HealPlayer(-50);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
  EXPECT_FALSE(player->revivalOffered());
  EXPECT_FALSE(player->RevivalObj->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

// The second fall must find the offer as fresh as the first: panel shown, game frozen, revival
// possible again.
TEST_F(PlayerTest, TwoDeathsOfferTheRevivalTwice) {
  player->ApplyDamage(150, nullptr, false);
  app.Advance(0.5);
  player->increasetext();
  app.Advance(1);
  // The revived player has 200 points, so 150 would not be enough; 250 brings them to -50.
  player->ApplyDamage(250, nullptr, false);
  EXPECT_TRUE(player->RevivalObj->activeSelf());
  EXPECT_TRUE(player->revivalOffered());
  EXPECT_EQ(Time::timeScale(), 0);
  player->increasetext();
  EXPECT_FLOAT_EQ(player->hitPoints, 200);
}

// Nothing has healed after 6.5 seconds. At 8 seconds one second's worth, 25, has been added to the
// 40. Five seconds more would allow another 125, but regeneration stops at its limit of 100 and
// not at the cap of 200 that kits can reach.
TEST_F(PlayerTest, RegenerationHealsAfterTheDelayUpToItsLimit) {
  player->regenerateHealth = true;
  player->ApplyDamage(60, nullptr, false);
  app.Advance(6.5);
  EXPECT_FLOAT_EQ(player->hitPoints, 40);
  app.Advance(1.5);  // 1 s of healing at 25 a second
  EXPECT_NEAR(player->hitPoints, 65, 1);
  app.Advance(5);
  EXPECT_NEAR(player->hitPoints, 100, 0.5f);
}

// ---------------------------------------------------------------------------------------
// Raising the weapon

struct ZoomStep {
  bool held;
  double seconds;
  bool zoomedAfter;
};
// The steps of a case run one after another on the same player, so each starts from the state that
// the one before left.
struct ZoomCase {
  const char* name;
  int mode;
  std::vector<ZoomStep> steps;
};

class ZoomMode : public PlayerTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomMode, RaisesAndLowersAsTheModeSays) {
  const ZoomCase& c = GetParam();
  rig.ironsights->zoomMode = c.mode;
  app.Advance(0.5);
  int i = 0;
  for (const ZoomStep& s : c.steps) {
    Zoom(s.held, s.seconds);
    EXPECT_EQ(player->zoomed, s.zoomedAfter) << "step " << i;
    // The player and the sights each keep a flag of their own, and the two have to agree after
    // each step.
    EXPECT_EQ(rig.ironsights->zoomed, s.zoomedAfter) << "step " << i << ": the sights follow";
    ++i;
  }
}

// In Toggle only the start of a press counts: the first raises, letting go changes nothing, and
// the second lowers and stays lowered however long it is held. In TapOrHold the last three steps
// hold for 0.6 seconds, past the 0.4 limit, so letting go lowers the weapon as in HoldOnly.
INSTANTIATE_TEST_SUITE_P(
    Player, ZoomMode,
    ::testing::ValuesIn(std::vector<ZoomCase>{
        {"HoldOnly", 0, {{true, 0.1, true}, {true, 1, true}, {false, 0.1, false}}},
        {"Toggle", 1, {{true, 0.1, true}, {false, 0.5, true}, {true, 2, false}, {false, 1, false}}},
        {"TapOrHold",
         2,
         {{true, 0.1, true},
          {false, 0.5, true},  // a tap raises
          {true, 0.1, false},
          {false, 0.5, false},  // a second tap lowers
          {true, 0.1, true},
          {true, 0.5, true},
          {false, 0.1, false}}},  // held past 0.4 s: lowered on release
    }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Automatic fire

struct AutoFireCase {
  const char* name;
  float distance;
  const char* tag;
  bool companion;
  bool fires;
};

class AutoFire : public PlayerTest, public ::testing::WithParamInterface<AutoFireCase> {};

// The distance goes to the middle of a box one unit deep, so its near face is half a unit closer:
// 29 is hit at 28.5 and fires, 32 at 31.5 and does not. The limit lies between them.
TEST_P(AutoFire, EngagesEnemyBodiesInRangeOnly) {
  const AutoFireCase& c = GetParam();
  const Transform& cam = rig.camera->transform();
  GameObject* enemy = GameObject::Create("Soldier");
  GameObject* body = Child("Chest", enemy);
  body->SetLayer(13);
  body->SetTag(c.tag);
  body->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  body->transform().SetPosition(cam.position() + cam.forward() * c.distance);
  // A friend is told by a child of this name under the character's root, not by anything on the
  // body that the ray meets, so the body keeps its enemy tag.
  if (c.companion) Child("companion", enemy);
  app.Frames(3);
  EXPECT_EQ(rig.input->fireHold, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Player, AutoFire,
                         ::testing::ValuesIn(std::vector<AutoFireCase>{
                             {"Enemy", 10, "Flesh", false, true},
                             {"HitBox", 10, "HitBox", false, true},
                             {"NearTheLimit", 29, "Flesh", false, true},
                             {"TooFar", 32, "Flesh", false, false},
                             {"Companion", 10, "Flesh", true, false},
                             {"Scenery", 10, "Untagged", false, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// With the switch off, the player's own hold has to stay as it is, even with an enemy body in the
// sights. With it on, the player's code presses the trigger itself.
TEST_F(PlayerTest, AutomaticFireSwitchedOffLeavesTheTriggerAlone) {
  GameObject* panel = GameObject::Create("AutoShooting");
  auto* sw = panel->AddComponent<AutoShooting>();
  sw->GreenButton = Child("Green", panel);
  sw->RedButton = Child("Red", panel);
  sw->AutoShootingOff();
  EXPECT_EQ(SavedState::Get(savekeys::AutoShootingValue), 0);
  EXPECT_FALSE(sw->GreenButton->activeSelf());
  EXPECT_TRUE(sw->RedButton->activeSelf());
  const Transform& cam = rig.camera->transform();
  GameObject* body = rig_test::Block("Chest", cam.position() + cam.forward() * 10.0f, {1, 1, 1});
  body->SetTag("Flesh");
  rig.input->fireHold = true;  // the player's own finger
  app.Frames(2);
  EXPECT_TRUE(rig.input->fireHold);
  sw->AutoShootingOn();
  EXPECT_TRUE(sw->GreenButton->activeSelf());
  // The finger is lifted first, so a hold seen two frames later can only come from automatic fire.
  rig.input->fireHold = false;
  app.Frames(2);
  EXPECT_TRUE(rig.input->fireHold);
  // Switched off while it holds the trigger on a soldier: the burst ends, it does not run on.
  sw->AutoShootingOff();
  app.Frames(2);
  EXPECT_FALSE(rig.input->fireHold);
}

// ---------------------------------------------------------------------------------------
// Crosshair

TEST_F(PlayerTest, TheCrosshairShrinksWhenStandingAndGrowsWhenMoving) {
  GameObject* crosshair = player->crosshairUiObj.get();
  app.Advance(0.3);
  rig.input->moveY = 1;
  app.Advance(0.5);
  // If walking had not started, a scale of 1 might just be the starting value, so the test stops
  // here.
  ASSERT_TRUE(rig.walker->moving);
  EXPECT_NEAR(crosshair->transform().localScale().x, 1, 1e-4f);
  rig.input->moveY = 0;
  app.Advance(0.5);
  ASSERT_FALSE(rig.walker->moving);
  // Standing still shrinks it to six tenths within half a second; moving again has to bring back
  // the full size.
  EXPECT_NEAR(crosshair->transform().localScale().x, 0.6f, 1e-4f);
  rig.input->moveY = 1;
  app.Advance(0.5);
  EXPECT_NEAR(crosshair->transform().localScale().x, 1, 1e-4f);
}

}  // namespace

namespace {

// The first press starts bullet time and the second ends it. The walker's speed factor has doubled
// after the first frame, while the time scale and both voice pitches glide to 0.35 over the two
// seconds that follow.
TEST_F(PlayerTest, BulletTimeSlowsTheGameAndTheVoicePitchAndGlidesBack) {
  std::vector<AudioSource*> sources = rig.player->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  rig.input->bulletTimePress = true;
  app.Frames(1);
  // Cleared after one frame; a flag left on would count as another press and switch it off again.
  rig.input->bulletTimePress = false;
  EXPECT_FLOAT_EQ(rig.walker->moveSpeedMult, 2);
  app.Advance(2);
  EXPECT_NEAR(Time::timeScale(), 0.35f, 1e-4f);
  EXPECT_NEAR(sources[0]->pitch(), 0.35f, 1e-4f);
  EXPECT_NEAR(sources[1]->pitch(), 0.35f, 1e-4f);
  rig.input->bulletTimePress = true;
  app.Frames(1);
  rig.input->bulletTimePress = false;
  app.Advance(2);
  // An exact comparison: the glide back has to land on 1 itself and not stop just short of it.
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(rig.walker->moveSpeedMult, 1);
}

// At a scale of 0.35, 1.5 seconds of game time take about 4.3 seconds of real time. It is still on
// after 0.5 and has to be over after 5.5.
TEST_F(PlayerTest, TimedBulletTimeEndsByItself) {
  player->ActivateBulletTime(1.5f);
  app.Advance(0.5);
  EXPECT_TRUE(player->bulletTimeActive);
  app.Advance(5);  // 1.5 s of slowed time: some 4 s of real time
  EXPECT_FALSE(player->bulletTimeActive);
}

}  // namespace

namespace {

// A character standing in reach in front of the eye, facing `yaw` degrees (0: away from the player).
EnemyAI* Character(const Rig& rig, int faction, float yaw) {
  const Transform& cam = rig.camera->transform();
  Vector3 at = cam.position() + cam.forward() * 1.5f;
  // Keeps the position in front of the eye but puts the feet on the ground, from where the capsule
  // reaches up to 1.8.
  at.y = 0;
  GameObject* o = GameObject::Create("Private");
  // Built while switched off and switched on at the end, so the character becomes active with its
  // collider, body, faction and damage already set.
  o->SetActive(false);
  o->SetLayer(EnemyAI::kOwnLayer);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles({0, yaw, 0});
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  o->AddComponent<Rigidbody>()->SetKinematic(true);
  o->AddComponent<NavMeshAgent>();
  auto* ai = o->AddComponent<EnemyAI>();
  ai->faction = faction;
  ai->followOnUse = faction == 1;
  // Without damage an enemy standing this close can't change the player's hit points.
  ai->damage = 0;
  o->SetActive(true);
  return ai;
}

// Each press turns following over: the first starts it and the second stops it. The two frames
// between them, with the control released, make the second a press of its own.
TEST_F(PlayerTest, TheUseControlTellsAFriendToFollowAndThenToStay) {
  player->pickupReticle = "hand";
  EnemyAI* friendly = Character(rig, 1, 180);
  app.Frames(2);
  EXPECT_EQ(player->crosshairUiImage->sprite(), "hand") << "a friend in reach shows the use reticle";
  rig.input->usePress = true;
  app.Frames(1);
  rig.input->usePress = false;
  EXPECT_TRUE(friendly->following());
  app.Frames(2);
  rig.input->usePress = true;
  app.Frames(1);
  rig.input->usePress = false;
  EXPECT_FALSE(friendly->following());
}

// Yaw 0 turns the character's back to the player, 180 its face.
struct BackstabCase {
  const char* name;
  float yaw;
  bool melee;
  bool backstab;
};

class Backstab : public PlayerTest, public ::testing::WithParamInterface<BackstabCase> {};

TEST_P(Backstab, OnlyABladeBehindAnEnemyCanStab) {
  const BackstabCase& c = GetParam();
  // A swing delay above zero is what makes the gun count as a blade here; the "GunBehind" case
  // leaves it alone.
  if (c.melee) gun->meleeSwingDelay = 0.5f;
  Character(rig, 0, c.yaw);
  app.Frames(2);
  EXPECT_EQ(player->canBackstab, c.backstab);
}

INSTANTIATE_TEST_SUITE_P(Player, Backstab,
                         ::testing::ValuesIn(std::vector<BackstabCase>{
                             {"BladeBehind", 0, true, true},
                             {"BladeInFront", 180, true, false},
                             {"GunBehind", 0, false, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// At 7.5 seconds hunger steps from 99 to 100 and the first 5 points go; about three seconds later
// another 5 go, so 95 becomes 90. The screen flashes, but no pain voice is heard.
TEST_F(PlayerTest, StarvingTakesHitPointsWithoutThePainVoiceAndDiesWithoutAnOffer) {
  player->usePlayerHunger = true;
  player->hungerPoints = 99;
  heard().Clear();
  app.Advance(7.5);  // one hunger step: starving now
  EXPECT_FLOAT_EQ(player->hungerPoints, 100);
  EXPECT_FLOAT_EQ(player->hitPoints, 95);
  EXPECT_EQ(Plays("painLittle") + Plays("painBig"), 0);
  EXPECT_GT(rig.painFade->alpha(), 0);
  app.Advance(3);
  EXPECT_FLOAT_EQ(player->hitPoints, 90);
  // Less than one starving step, so the next one leaves the player below 1 and ends in death.
  player->hitPoints = 4;
  app.Advance(3.1);
  EXPECT_LT(player->hitPoints, 1);
  EXPECT_EQ(Plays("die"), 1);
  EXPECT_FALSE(player->RevivalObj->activeSelf()) << "starving to death offers no revival";
  EXPECT_EQ(Time::timeScale(), 1);
  app.Advance(5);
  EXPECT_EQ(gm->ending(), GameManager::Ending::None) << "nor does it start the failure sequence";
}

// Lowering clears the player's zoom flag at once, but the crosshair waits for the weapon to come
// down: still hidden at 0.1 seconds, back at 0.3.
TEST_F(PlayerTest, RaisingAGunHidesTheCrosshairUntilAFifthOfASecondAfterLowering) {
  Image* crosshair = player->crosshairUiImage.get();
  rig.ironsights->zoomMode = 0;
  app.Advance(0.5);
  EXPECT_TRUE(crosshair->enabled());
  Zoom(true, 0.3);
  EXPECT_FALSE(crosshair->enabled());
  Zoom(false, 0.1);
  EXPECT_FALSE(player->zoomed);
  EXPECT_FALSE(crosshair->enabled());
  Zoom(false, 0.2);
  EXPECT_TRUE(crosshair->enabled());

  gun->showZoomedCrosshair = true;  // a scope that keeps its crosshair
  Zoom(true, 0.5);
  EXPECT_TRUE(player->zoomed);
  EXPECT_TRUE(crosshair->enabled());
}

// Switching it off turns the image's alpha to 0, while raising a gun disables the image. The two
// are separate, so this test looks at the alpha.
TEST_F(PlayerTest, ACrosshairSwitchedOffStaysInvisible) {
  Image* crosshair = player->crosshairUiImage.get();
  EXPECT_FLOAT_EQ(crosshair->color().a, 1);
  player->crosshairEnabled = false;
  app.Frames(2);
  EXPECT_FLOAT_EQ(crosshair->color().a, 0);
}

}  // namespace

namespace {

// The negative amount has to take the whole path of a hit, with voice and flash, and not merely
// lower the number.
TEST_F(PlayerTest, HealingByANegativeAmountHurtsLikeDamage) {
  player->HealPlayer(-10);
  EXPECT_FLOAT_EQ(player->hitPoints, 90);
  EXPECT_EQ(Plays("painLittle"), 1);
  EXPECT_GT(rig.painFade->alpha(), 0);
}

TEST_F(PlayerTest, RestartingFadesOutAndStopsTheWeapon) {
  // Starts from a frozen game, as the pause key or the revival offer leaves it, to show that
  // restarting sets time going again.
  Time::SetTimeScale(0);
  player->RestartMap();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(player->restarting);
  // By now the fade has reached full opacity.
  app.Advance(1.5);
  EXPECT_NEAR(rig.screenFade->current().a, 1, 1e-3f);
}

}  // namespace

namespace {

// The component has to cope without camera, sights, labels or mission. The complaint comes once
// over three frames, not once a frame. Then 100 minus 30 plus a kit's 90 gives 160.
TEST(PlayerAlone, WithoutTheRigItSaysSoOnceAndStillTakesDamage) {
  testing_support::TestApp app;
  GameObject* o = GameObject::Create("Player");
  auto* player = o->AddComponent<FPSPlayer>();
  app.Frames(3);
  EXPECT_EQ(app.CountLogged("part of the rig is missing"), 1);
  player->ApplyDamage(30, nullptr, false);
  player->AddHealthToPlayer();
  app.Frames(3);
  EXPECT_FLOAT_EQ(player->hitPoints, 160);
  player->ApplyDamage(500, nullptr, false);
  app.Advance(5);  // the offer runs out with nobody to show it; no mission to fail
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace

namespace {

// The zone hangs at 0.8 between the eye and the pickup at 1.6. As a trigger it has to let the use
// ray through; the 25 points gained then show that the pickup behind it was reached.
TEST_F(PlayerTest, TheUseRayLooksThroughZonesToThePickupBehind) {
  player->hitPoints = 150;
  const Transform& cam = rig.camera->transform();
  GameObject* zone = rig_test::Block("Zone", cam.position() + cam.forward() * 0.8f, {1, 1, 0.2f});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  Ref<GameObject> pickup(Pickup(cam.position() + cam.forward() * 1.6f));
  app.Frames(2);
  rig.input->usePress = true;
  app.Frames(1);
  rig.input->usePress = false;
  rig.input->usePressUp = true;
  app.Frames(1);
  rig.input->usePressUp = false;
  app.Frames(1);
  EXPECT_FALSE(pickup);
  EXPECT_FLOAT_EQ(player->hitPoints, 175);
}

}  // namespace

namespace {

TEST_F(PlayerTest, ThePauseKeyFreezesAndTheSecondPressRestores) {
  // Left on for both frames, so the second frame counts as the second press and ends the pause.
  rig.input->pausePress = true;
  app.Frames(1);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(player->paused);
  app.Frames(1);
  EXPECT_EQ(Time::timeScale(), 1);
  rig.input->pausePress = false;
  EXPECT_FALSE(player->paused);
}

TEST_F(PlayerTest, AHitShowsTheMarkerOnceForAFewTenthsOfASecond) {
  AudioSystem::Current()->clips().Register("tick", 0.1f);
  GameObject* marker = Child("HitMarker", nullptr);
  marker->AddComponent<RectTransform>();
  marker->AddComponent<Image>();
  player->hitmarkerUiImage = marker->GetComponent<Image>();
  player->hitMarker = "tick";
  player->UpdateHitTime();
  app.Frames(3);
  EXPECT_TRUE(player->hitmarkerUiImage->enabled());
  EXPECT_EQ(Plays("tick"), 1);
  app.Advance(0.4);
  EXPECT_FALSE(player->hitmarkerUiImage->enabled());
  EXPECT_EQ(Plays("tick"), 1);
}

}  // namespace

namespace {

TEST_F(PlayerTest, WalkingIntoAWeaponPickupGivesItsWeapon) {
  // Guards the result: had the pistol been owned from the start, the check at the end would pass
  // without the pickup.
  ASSERT_FALSE(pistol->haveWeapon);
  GameObject* rack = rig_test::Block("PistolPickup", {0, 0.5f, 1.5f}, {0.4f, 0.4f, 0.4f});
  rack->SetTag("Usable");
  rack->GetComponent<BoxCollider>()->SetTrigger(true);
  rack->AddComponent<Rigidbody>()->SetKinematic(true);
  // The number is an index into the weapon order set by the fixture: 0 is the rifle and 1 the
  // pistol.
  rack->AddComponent<WeaponPickup>()->weaponNumber = 1;
  rig.input->moveY = 1;
  app.Advance(1.0);
  rig.input->moveY = 0;
  EXPECT_TRUE(pistol->haveWeapon);
  EXPECT_EQ(SavedState::Get(savekeys::FirstAidKit), 15) << "a weapon is no first-aid kit";
}

}  // namespace
