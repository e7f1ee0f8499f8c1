// Enemy jeeps and the parking zone: when a jeep stops and its soldiers get off, what its
// explosion counts and flings about, and the parking bar's 500 steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/actors/JeepController.h"
#include "game/actors/ObjectivesHandler.h"
#include "game/actors/ParksDetector.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/path/PathMover.h"
#include "kit/path/WaypointPath.h"
#include "kit/weapons/Explosive.h"
#include "kit/weapons/WeaponSet.h"
#include "tests/support/ModeGuard.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

using testing_support::ModeGuard;

// One fixed step a frame, so frames count physics steps.
ApplicationOptions OneStepAFrame() {
  ApplicationOptions o;
  // Fifty frames make a second, so 500 frames are 10 s.
  o.frameDelta = 0.02;
  // A fixed seed keeps the runs repeatable.
  o.seed = 11;
  return o;
}

GameObject* At(const std::string& name, Vector3 where, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name);
  // Parenting comes before the position is set, so `where` is in the parent's space when there is
  // a parent and in world space when there is none.
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->transform().SetLocalPosition(where);
  return o;
}

// A campaign level with an objectives handler whose target is far off, so every progress
// event only counts; its events so far are TotalEnemies3.
class CampaignLevel : public ::testing::Test {
 protected:
  // Declared ahead of the app and so destroyed after it. The mode flags and the level index that
  // Campaign writes are statics, which outlive the fixture.
  ModeGuard guard;
  TestApp t{OneStepAFrame()};
  ObjectivesHandler* objectives = nullptr;

  // Sets the statics before the objectives handler is created, so the handler meets the right mode
  // and level from its first moment.
  void Campaign(int levelIndex) {
    LevelSelectionScript::StoryMode = true;
    LevelSelectionScript::SurvivalMode = false;
    LevelManegs::Levelindex = levelIndex;
    objectives = At("Objectives", {0, -50, 0})->AddComponent<ObjectivesHandler>();
    // Fifty in each of the 24 entries is far above the three events that the busiest test here
    // raises, so no test reaches the target.
    objectives->totalenemies.assign(24, 50);
  }
  int events() const { return objectives->TotalEnemies3; }
};

// A jeep driving along +z at 3 m/s from the origin, with its soldiers on board (switched
// off, children of the jeep), panels whose box colliders wait switched off, and a model
// of two parts under it.
class Jeeps : public CampaignLevel {
 protected:
  GameObject* jeep = nullptr;
  JeepController* controller = nullptr;
  PathMover* mover = nullptr;
  Explosive* explosive = nullptr;
  // Plain pointers, which a blast leaves dangling. Tests that look at these objects after they may
  // have been destroyed take Ref copies first.
  std::vector<GameObject*> soldiers, panels, model;

  // The name matters: the time at which a jeep stops by itself goes by it. Level 3, the default,
  // is one where the player's touch does not stop a jeep.
  void Build(const std::string& name, int levelIndex = 3, int soldierCount = 3) {
    Campaign(levelIndex);
    GameObject* pathObject = At("Road", {0, 0, 0});
    auto* path = pathObject->AddComponent<WaypointPath>();
    At("Start", {0, 0, 0}, pathObject);
    // At 3 m/s the longest run, about 130 s, covers some 390 m, so the jeep does not reach the end
    // of the road in any test.
    At("End", {0, 0, 400}, pathObject);

    jeep = At(name, {0, 0, 0});
    jeep->AddComponent<BoxCollider>()->SetSize({2, 1.6f, 4});
    auto* reach = jeep->AddComponent<SphereCollider>();
    // The trigger reaches 3 m from the jeep's centre, one metre beyond the front and back of the
    // box, which is 4 m long.
    reach->SetRadius(3);
    reach->SetTrigger(true);
    mover = jeep->AddComponent<PathMover>();
    mover->path = path;
    explosive = jeep->AddComponent<Explosive>();
    // With no delay the effects of a blast can be checked at once or a frame later.
    explosive->chainDelay = 0;
    controller = jeep->AddComponent<JeepController>();
    for (int i = 0; i < soldierCount; ++i) {
      // The soldiers sit side by side at x = -1, 0 and 1, one metre up in the jeep's space.
      GameObject* s = At("Soldier" + std::to_string(i), {static_cast<float>(i) - 1, 1, 0}, jeep);
      s->SetTag("Enemy");
      s->AddComponent<EnemyDamage>();
      auto* body = s->AddComponent<CapsuleCollider>();
      body->SetCenter({0, 0.9f, 0});
      s->SetActive(false);
      soldiers.push_back(s);
      controller->Enemies.emplace_back(s);
    }
    for (int i = 0; i < 2; ++i) {
      GameObject* p = At("Panel" + std::to_string(i), {i ? 1.0f : -1.0f, 1, 0}, jeep);
      // Disabled here so that the blast test can tell that the explosion enabled it.
      p->AddComponent<BoxCollider>()->SetEnabled(false);
      panels.push_back(p);
      controller->Colliders.emplace_back(p);
    }
    GameObject* body = At("Model", {0, 0.5f, 0}, jeep);
    // The wheel hangs under the model and not directly under the jeep, so a blast has to detach it
    // from the model as well.
    GameObject* wheel = At("Wheel", {1, 0, 1}, body);
    wheel->AddComponent<BoxCollider>()->SetEnabled(false);
    model = {body, wheel};
    // The controller is given the root of the model alone; the wheel has to be reached through it.
    controller->Jeep = body;
  }

  // Aboard and Off are not opposites. A soldier that is switched off but has no parent is neither,
  // so each check looks at both the switch and the parent.
  bool Aboard(GameObject* s) const { return !s->activeSelf() && s->transform().parent() == &jeep->transform(); }
  bool Off(GameObject* s) const { return s->activeSelf() && s->transform().parent() == nullptr; }
  void ExpectAllAboard(const char* when) {
    for (GameObject* s : soldiers) EXPECT_TRUE(Aboard(s)) << s->name() << " " << when;
  }
  void ExpectAllOff(const char* when) {
    for (GameObject* s : soldiers) EXPECT_TRUE(Off(s)) << s->name() << " " << when;
  }
};

struct DismountCase {
  const char* name;
  float seconds;  // negative: never by itself
};

class DismountTimes : public Jeeps, public ::testing::WithParamInterface<DismountCase> {};

TEST_P(DismountTimes, AJeepStopsByItselfAfterTheTimeOfItsNameWherePlayerNeverCame) {
  const DismountCase& c = GetParam();
  Build(c.name);
  // A name without a time is watched for 130 s, past the longest time in the table, which is 120
  // s.
  const float until = c.seconds >= 0 ? c.seconds : 130;
  t.Advance(until - 0.1);
  // The two checks stand 0.1 s on either side of the time. For Car05 the soldiers are aboard at
  // 8.9 s and off at 9.1 s.
  ExpectAllAboard("just before the time");
  EXPECT_TRUE(mover->moving);
  t.Advance(0.2);
  if (c.seconds < 0) {
    ExpectAllAboard("a name with no time");
    EXPECT_TRUE(mover->moving);
    return;
  }
  ExpectAllOff("just after the time");
  EXPECT_FALSE(mover->moving);
  EXPECT_FALSE(jeep->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(jeep->GetComponent<SphereCollider>()->enabled());
  EXPECT_FALSE(model[0]->activeSelf()) << "the model goes when the soldiers get off";
  // Stopped on the road where it was: it neither drives on nor jumps back to the start.
  const Vector3 stoppedAt = jeep->transform().position();
  // The distance follows from the speed: Car05 stops after 9 s at about z = 27.
  EXPECT_NEAR(stoppedAt.z, 3 * c.seconds, 0.2f);
  for (GameObject* s : soldiers) EXPECT_NEAR(s->transform().position().z, stoppedAt.z, 0.01f) << "got off where it stopped";
  // A jeep that drove on would be 9 m further by now, so exact equality with the old position is a
  // fair demand.
  t.Advance(3);
  EXPECT_EQ(jeep->transform().position(), stoppedAt);
  EXPECT_EQ(events(), 0) << "getting off counts nothing";
}

// Car07 sets the length of the longest timed case: it drives 360 m in its 120 s. Truck stands for
// the names without a time.
INSTANTIATE_TEST_SUITE_P(Names, DismountTimes,
                         ::testing::Values(DismountCase{"Car01", 23}, DismountCase{"Car02", 25},
                                           DismountCase{"Car03", 14}, DismountCase{"Car04", 19},
                                           DismountCase{"Car05", 9}, DismountCase{"Car06", 15},
                                           DismountCase{"Car07", 120}, DismountCase{"Truck", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContactCase {
  int levelIndex;
  bool stops;
};

class PlayerContact : public Jeeps, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(PlayerContact, OnLevelEightThePlayersTouchStopsTheJeepAndTheSoldiersGetOffASecondLater) {
  const ContactCase& c = GetParam();
  // Truck has no time of its own, so nothing but the touch can stop it here.
  Build("Truck", c.levelIndex);
  GameObject* player = At("Player", {30, 0, 0});
  player->SetTag("Player");
  player->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
  // A kinematic body is not moved by gravity or pushes, so the player stays where the test puts
  // it.
  player->AddComponent<Rigidbody>()->SetKinematic(true);
  t.Advance(2);
  // After 2 s the jeep is near z = 6 and the player is set 2 m ahead of its centre, inside the
  // trigger's radius of 3.
  player->transform().SetPosition(jeep->transform().position() + Vector3(0, 0, 2));
  // One frame is one physics step, enough for the touch to be noticed.
  t.Frames(1);
  if (!c.stops) {
    EXPECT_TRUE(mover->moving);
    t.Advance(3);
    ExpectAllAboard("another level");
    return;
  }
  EXPECT_FALSE(mover->moving) << "stopped at once";
  EXPECT_FALSE(jeep->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(jeep->GetComponent<SphereCollider>()->enabled());
  // Together with the frame above this is 0.92 s after the touch, and the next step ends at 1.12
  // s.
  t.Advance(0.9);
  ExpectAllAboard("within the second");
  t.Advance(0.2);
  ExpectAllOff("a second after the touch");
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerContact,
                         ::testing::Values(ContactCase{8, true}, ContactCase{3, false}, ContactCase{9, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.levelIndex); });

TEST_F(Jeeps, ThePlayersShotStopsTheJeepAtOnceAndTheSoldiersGetOffASecondLaterOnce) {
  // Car05 also stops by its name at 9 s, which gives the test a third request to get off, besides
  // the two shots.
  Build("Car05");
  GameObject* hand = At("Weapons", {0, 0, -20});
  auto* weapons = hand->AddComponent<WeaponSet>();
  std::vector<std::string> heardBefore;
  // This hook is set first, so HearShotsOf finds one in place and has to keep it working.
  weapons->onShotHit = [&heardBefore](GameObject& hit) { heardBefore.push_back(hit.name()); };
  JeepController::HearShotsOf(*weapons);
  // The second call must not stack another layer: the earlier hook would then hear a shot twice
  // and the list below would hold two names.
  JeepController::HearShotsOf(*weapons);
  t.Advance(2);
  const Vector3 hitAt = jeep->transform().position();
  // The panel has no JeepController of its own, so the jeep has to be found from the part that was
  // hit.
  weapons->onShotHit(*panels[0]);  // a shot reaches a part of the jeep
  EXPECT_EQ(heardBefore, std::vector<std::string>{"Panel0"}) << "the hook already there still hears, once";
  t.Frames(1);
  EXPECT_FALSE(mover->moving);
  EXPECT_EQ(jeep->transform().position(), hitAt);
  t.Advance(0.5);
  weapons->onShotHit(*jeep);  // a second shot within the second
  // This is 0.97 s after the first shot and 0.45 s after the second. If the second shot restarted
  // the wait, the soldiers would get off at about 1.52 s and the last check would fail.
  t.Advance(0.45);
  ExpectAllAboard("within a second of the first shot");
  t.Advance(0.1);
  ExpectAllOff("a second after the first shot");
  // The soldier sent off elsewhere is not pulled back by the later requests (the second
  // shot's, the name's at 9 s).
  soldiers[0]->SetActive(false);
  // The clock passes 11 s here, beyond both the second shot's second and the 9 s of the name.
  t.Advance(8);
  EXPECT_FALSE(soldiers[0]->activeSelf());
  EXPECT_EQ(t.CountLogged("Car05 stops and 3 soldiers get off"), 1);
}

struct BlastCase {
  const char* name;
  int off;     // soldiers that got off before the blast
  int killed;  // of those, killed by the player (each counted when it fell)
  // Three soldiers less those already counted as killed, so killed plus this is 3 in each row of
  // the table.
  int eventsAtBlast;
};

class Blasts : public Jeeps, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Blasts, EverySoldierCountsOnceAndGoesWithTheJeep) {
  const BlastCase& c = GetParam();
  // Car07 would stop by itself after 120 s, far beyond the end of this test, so that the test
  // alone decides who is off.
  Build("Car07");
  t.Frames(1);
  for (int i = 0; i < c.off; ++i) {
    soldiers[static_cast<size_t>(i)]->transform().SetParent(nullptr, true);
    // Forty metres away and more, so a soldier that got off goes because it belongs to the jeep
    // and not because it stands near it.
    soldiers[static_cast<size_t>(i)]->transform().SetPosition({40.0f + static_cast<float>(i) * 3, 0, 0});
    soldiers[static_cast<size_t>(i)]->SetActive(true);
  }
  t.Frames(1);
  // In each row `killed` is at most `off`, so the soldiers shot here have already got off.
  for (int i = 0; i < c.killed; ++i)
    soldiers[static_cast<size_t>(i)]->GetComponent<EnemyDamage>()->ApplyDamage(1000, nullptr, false);
  t.Frames(1);
  ASSERT_EQ(events(), c.killed) << "a kill is counted as it happens";
  // A Ref turns false once its object is destroyed, which the plain pointers in `soldiers` cannot
  // show.
  std::vector<Ref<GameObject>> refs(soldiers.begin(), soldiers.end());
  Ref<GameObject> vehicle = jeep;
  explosive->ApplyDamage(1000, nullptr, false);  // a grenade's worth
  t.Frames(1);
  EXPECT_EQ(events(), c.killed + c.eventsAtBlast);
  for (const auto& s : refs) EXPECT_FALSE(s) << "every soldier goes with the jeep";
  EXPECT_FALSE(vehicle);
  // The controller was destroyed with the jeep, so the pointer is dropped before time runs on.
  controller = nullptr;
  t.Advance(3);
  EXPECT_EQ(events(), c.killed + c.eventsAtBlast) << "nothing counts later";
}

INSTANTIATE_TEST_SUITE_P(Occupants, Blasts,
                         ::testing::Values(BlastCase{"ThreeAboard", 0, 0, 3}, BlastCase{"ThreeGotOff", 3, 0, 3},
                                           BlastCase{"OneOffAndShot", 1, 1, 2}, BlastCase{"AllShot", 3, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Jeeps, ABodyAlreadyTakenAwayCountsNothingAndASecondBlastNothingMore) {
  Build("Car07");
  t.Frames(1);
  // The controller's list still has its entry for this soldier. Progressed must pass over it:
  // three listed less one gone makes 2.
  GameObject::Destroy(soldiers[1]);  // fell and was taken away long ago
  t.Frames(1);
  controller->Progressed();
  // The second call adds nothing, because each soldier has been dealt with by the first.
  controller->Progressed();
  EXPECT_EQ(events(), 2);
}

TEST_F(Jeeps, PanelsAndModelPartsFlyOffOnHeavyBodiesAndAreGoneTwoSecondsLater) {
  Build("Car07");
  t.Frames(1);
  std::vector<GameObject*> pieces = panels;
  // Four pieces in all: two panels, the model and its wheel.
  pieces.insert(pieces.end(), model.begin(), model.end());
  std::vector<Ref<GameObject>> refs(pieces.begin(), pieces.end());
  std::vector<float> heights;
  for (GameObject* p : pieces) heights.push_back(p->transform().position().y);
  // Explode is called directly and no frame runs before the checks, so the pieces must be detached
  // and have their bodies when it returns.
  explosive->Explode();
  for (GameObject* p : pieces) {
    SCOPED_TRACE(p->name());
    EXPECT_EQ(p->transform().parent(), nullptr);
    auto* body = p->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->mass(), 250);
    EXPECT_FLOAT_EQ(body->drag(), 1);
    EXPECT_TRUE(body->useGravity());
    // The model itself has no box collider, so this check applies to the panels and the wheel.
    if (auto* box = p->GetComponent<BoxCollider>()) {
      EXPECT_TRUE(box->enabled());
    }
  }
  t.Advance(1);
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_LT(pieces[i]->transform().position().y, heights[i] - 1) << pieces[i]->name() << " falls";
  // This is 1.85 s after the blast; the next step goes to 2.05 s.
  t.Advance(0.85);
  for (const auto& r : refs) EXPECT_TRUE(r) << "still flying just before two seconds";
  t.Advance(0.2);
  for (const auto& r : refs) EXPECT_FALSE(r) << "gone two seconds after the blast";
}

// The parking zone: a trigger box with the bar's two images, and the car's collider object
// named "parkcollider" on a kinematic body that the test carries in and out.
class Parking : public CampaignLevel {
 protected:
  GameObject *zone = nullptr, *car = nullptr;
  ParksDetector* detector = nullptr;
  Image *background = nullptr, *foreground = nullptr;

  void SetUp() override {
    Campaign(3);
    zone = At("ParkingZone", {0, 0, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({6, 3, 6});
    box->SetTrigger(true);
    auto* audio = zone->AddComponent<AudioSource>();
    // Not playing on awake keeps the recorder free of sounds other than the ones the detector asks
    // for.
    audio->SetPlayOnAwake(false);
    detector = zone->AddComponent<ParksDetector>();
    background = At("Background", {0, 0, 0})->AddComponent<Image>();
    foreground = At("Foreground", {0, 0, 0})->AddComponent<Image>();
    background->gameObject().SetActive(false);
    foreground->gameObject().SetActive(false);
    detector->Background = background;
    detector->Foreground = foreground;
    detector->audioSource = audio;
    detector->carParkedAudio = "complete";
    // The detector's log line joins "Parked" and this name, which the first test looks for.
    car = At("parkcollider", {30, 0, 0});
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 3.5f});
    car->AddComponent<Rigidbody>()->SetKinematic(true);
    t.Frames(1);
  }
  // Moving the car has no effect on the bar by itself. The zone notices it in the next physics
  // step, so a test runs a frame after In or Out.
  void In() { car->transform().SetPosition({0, 0, 0}); }
  void Out() { car->transform().SetPosition({30, 0, 0}); }
  bool BarShown() const { return background->gameObject().activeSelf() && foreground->gameObject().activeSelf(); }
  int64_t ParkedSounds() const {
    return AudioSystem::recording()->CountOf(AudioEvent::Kind::Play, "complete");
  }
};

TEST_F(Parking, FiveHundredStepsInARowParkOnceAndTheZoneGoes) {
  In();
  t.Frames(1);  // the step it enters
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(foreground->fillAmount(), 0);
  EXPECT_TRUE(t.Logged({"Parkedparkcollider"}));
  // The entering step leaves the bar at 0 and each later one adds 1/500, so 499 steps give 0.998
  // and the 500th parks the car.
  t.Frames(499);
  EXPECT_NEAR(foreground->fillAmount(), 0.998f, 1e-5f);
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_EQ(events(), 0);
  t.Frames(1);
  EXPECT_EQ(events(), 1);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(background->gameObject().activeSelf());
  EXPECT_FALSE(foreground->gameObject().activeSelf());
  // An assert and not an expectation, because the next line takes back() of the list of plays,
  // which must not be empty.
  ASSERT_EQ(ParkedSounds(), 1);
  EXPECT_FLOAT_EQ(AudioSystem::recording()->Plays("complete").back().volume, 0.9f);
  // A step that switches the zone on again while the car stands in it: it fills again but
  // the mission has had its event.
  zone->SetActive(true);
  // 510 frames are more than the 501 that a full parking takes, so a second event would have shown
  // by now.
  t.Frames(510);
  EXPECT_EQ(events(), 1);
}

struct LeaveCase {
  const char* name;
  // Counted after the entering step, which does not fill the bar.
  int stepsBeforeLeaving;
};

class LeavingTheZone : public Parking, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheZone, EmptiesTheBarAndTheCountStartsAgain) {
  In();
  t.Frames(1 + GetParam().stepsBeforeLeaving);
  // 250 steps give 0.5 and 495 give 0.99.
  EXPECT_NEAR(foreground->fillAmount(), 0.002f * static_cast<float>(GetParam().stepsBeforeLeaving), 1e-5f);
  Out();
  t.Frames(1);
  EXPECT_FLOAT_EQ(foreground->fillAmount(), 0);
  EXPECT_FALSE(BarShown());
  In();
  // The entering step and 499 more. If the count had survived the car's leaving, the cases that
  // left late would have parked long before this.
  t.Frames(500);
  EXPECT_EQ(events(), 0) << "499 steps since coming back";
  t.Frames(1);
  EXPECT_EQ(events(), 1);
  EXPECT_EQ(ParkedSounds(), 1);
}

INSTANTIATE_TEST_SUITE_P(Moments, LeavingTheZone,
                         ::testing::Values(LeaveCase{"AtOnce", 0}, LeaveCase{"AtHalf", 250},
                                           LeaveCase{"At99Percent", 495}, LeaveCase{"OneStepShort", 499}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
