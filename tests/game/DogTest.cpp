// The companion dog and the level set-up that picks it: the roster, the send-dog button,
// the choice of enemy, the chase and the bite.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/game/HeadlessRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/actors/AggrasiveDogPet.h"
#include "game/actors/DogPet.h"
#include "game/actors/LeveLManager.h"
#include "game/actors/damageGiver.h"
#include "game/mission/FPSPlayer.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/SavedState.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/enemies/EnemyDamage.h"
#include "tests/support/ModeGuard.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

using testing_support::ModeGuard;

// Checks the companion dog on small levels built in code, then once in a real campaign scene.
// Build assembles the controller, buttons, player and dog; a test fills in Levels and LevelWise
// before the first frame, because that frame copies the roster and applies the dog type. After
// that a test sends the dog, moves or kills something, and reads the dog's Target, mood and stop
// distance. Enemies, dog and send button communicate through two saved integers: DogBtnValue marks
// an enemy in reach and DogBtnValuetwo marks the dog as home, with 5 for yes and 0 for no.
GameObject* At(const char* name, Vector3 where, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform().SetParent(&parent->transform(), false);
  o->transform().SetLocalPosition(where);
  return o;
}

// A hand-built level: the controller with its set-up, the two buttons, a player body with
// the spot the dog keeps, the dog with both behaviours switched off, and enemies placed
// with a body part under them.
class DogLevel : public ::testing::Test {
 protected:
  // Declared before t, so it is built before the app and destroyed after it. Build writes static
  // mode flags and the static level index, which outlive a single test.
  ModeGuard guard;
  TestApp t;
  GameObject* controller = nullptr;
  LeveLManager* level = nullptr;
  GameObject *send = nullptr, *trackerButton = nullptr, *player = nullptr, *spot = nullptr, *dog = nullptr;
  AggrasiveDogPet* attacker = nullptr;
  DogPet* tracker = nullptr;
  NavMeshAgent* agent = nullptr;
  CapsuleCollider* bite = nullptr;

  // Inside this class the plain name Button means this function, which is why the component has to
  // be written eng::Button.
  GameObject* Button(const char* name) {
    GameObject* b = GameObject::Create(name);
    b->AddComponent<Image>();
    b->AddComponent<eng::Button>();
    b->SetActive(false);
    return b;
  }

  // Call this before the first frame, and make any change to the roster or dog type between the
  // two. The defaults give campaign level 3, the entry most tests here fill in.
  void Build(int levelIndex = 3, bool campaign = true) {
    LevelSelectionScript::StoryMode = campaign;
    LevelSelectionScript::SurvivalMode = false;
    LevelManegs::Levelindex = levelIndex;
    send = Button("AgressiveDog");
    trackerButton = Button("TrackerDog");
    player = At("Player", {0, 0, 0});
    player->SetTag("Player");
    // The spot is a child of the player, so it moves along with it: a player at (20, 0, 0) puts it
    // at (21, 0, -1).
    spot = At("TPSObject", {1, 0, -1}, player);
    dog = At("Dog", {2, 0, -2});
    agent = dog->AddComponent<NavMeshAgent>();
    GameObject* mouth = At("Bite", {0, 0, 0}, dog);
    bite = mouth->AddComponent<CapsuleCollider>();
    // As in the scenes: it reaches from the dog to an enemy 3 m ahead.
    bite->SetCenter({0, 0.6f, 1.7f});
    // The capsule lies along z. With its centre at 1.7 and a height of 3.4 it spans 0 to 3.4 m in
    // front of the dog, enough to overlap a body of radius 0.35 standing 3 m away.
    bite->SetDirection(2);
    bite->SetRadius(0.45f);
    bite->SetHeight(3.4f);
    bite->SetTrigger(true);
    bite->SetEnabled(false);
    mouth->AddComponent<Rigidbody>()->SetKinematic(true);
    mouth->AddComponent<damageGiver>();
    // Both behaviours share the DogCompanion fields, so one helper wires either. Both are left
    // disabled because the level set-up is what switches on the one that fits the dog type.
    auto setUp = [&](DogCompanion* d) {
      d->tps_player = spot;
      d->fps_player = player;
      d->FollowEnemy = send;
      d->enemycol = bite;
      d->SetEnabled(false);
    };
    attacker = dog->AddComponent<AggrasiveDogPet>();
    setUp(attacker);
    tracker = dog->AddComponent<DogPet>();
    setUp(tracker);
    controller = GameObject::Create("GameController");
    controller->SetTag("GameManger");
    level = controller->AddComponent<LeveLManager>();
    level->Dog = dog;
    level->AgressiveDog = send;
    level->TrackerDog = trackerButton;
    level->DamageImage = At("DamageImage", {0, 0, 0});
    level->DamageImage->SetActive(false);
    // Every level gets an attacker by default; a test that wants another type overwrites its own
    // entry before the first frame.
    level->LevelWise.assign(LeveLManager::kLevels, {DogType::Attacker});
  }

  // The damage component sits on the root and the collider on a child, as a bite meets them:
  // contact is with Body, but the hit points and the logged name belong to the root. A height of
  // 1.8 centred at 0.9 stands the capsule on the ground.
  GameObject* Enemy(const char* name, Vector3 where) {
    GameObject* e = At(name, where);
    e->SetTag("Enemy");
    e->AddComponent<EnemyDamage>();
    GameObject* body = At("Body", {0, 0, 0}, e);
    body->SetTag("Flesh");
    auto* c = body->AddComponent<CapsuleCollider>();
    c->SetCenter({0, 0.9f, 0});
    c->SetRadius(0.35f);
    c->SetHeight(1.8f);
    return e;
  }
  static int Stored(const savekeys::IntKey& key) { return SavedState::Get(key); }
  // Reads the Image's own enabled flag, which is separate from the object being active: a button
  // can be active and still draw nothing.
  static bool ImageOn(GameObject* b) { return b->GetComponent<Image>()->enabled(); }
};

TEST_F(DogLevel, TheRosterIsTheLevelsOwnListInOrderWithItsGaps) {
  Build(4);
  GameObject* a = Enemy("A", {5, 0, 0});
  GameObject* b = Enemy("B", {6, 0, 0});
  level->Levels[4] = {a, nullptr, b};
  // A neighbouring level's list is filled too, so a roster that mixed levels or used the wrong
  // index would show up in the size or the entries.
  level->Levels[3] = {Enemy("Other", {7, 0, 0})};
  t.Frames(1);
  ASSERT_EQ(level->ThisLevelEnemies.size(), 3u);
  EXPECT_EQ(level->ThisLevelEnemies[0].get(), a);
  EXPECT_EQ(level->ThisLevelEnemies[1].get(), nullptr);
  EXPECT_EQ(level->ThisLevelEnemies[2].get(), b);
  // Built once: a second call would only append, and the first frame is the only caller.
  t.Frames(3);
  EXPECT_EQ(level->ThisLevelEnemies.size(), 3u);
}

class NoEntry : public DogLevel, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(NoEntry, AnIndexOutsideTheLevelsOrAnotherModeHasNoRosterAndNoDog) {
  const auto [index, campaign] = GetParam();
  Build(index, campaign);
  // Level 3 has an enemy in all three cases. In the arcade case the index is valid, so the mode
  // alone must keep the roster empty.
  level->Levels[3] = {Enemy("A", {5, 0, 0})};
  t.Frames(1);
  EXPECT_TRUE(level->ThisLevelEnemies.empty());
  EXPECT_FALSE(dog->activeSelf()) << "no entry for the level: no dog comes along";
}

INSTANTIATE_TEST_SUITE_P(Levels, NoEntry,
                         ::testing::Values(std::pair{40, true}, std::pair{-1, true}, std::pair{3, false}),
                         [](const auto& info) {
                           // Uses the case's position, not its level index: -1 would put a minus
                           // sign in the test name, and GoogleTest accepts no such character
                           // there.
                           return info.param.second ? "Index" + std::to_string(info.index) : std::string("Arcade");
                         });

// Expected results for one dog type. The first three flags and images hold after the first frame;
// sendShown and trackerShown hold one frame after DogBtnValue is set to 5.
struct DogCase {
  DogType type;
  bool dogActive, attackerOn, trackerOn, sendShown, trackerShown, images;
  const char* line;
};

class DogTypes : public DogLevel, public ::testing::WithParamInterface<DogCase> {};

TEST_P(DogTypes, EachDogTypeSetsTheDogTheBehaviourAndTheButtons) {
  const DogCase& c = GetParam();
  Build();
  // Switched on by hand so that the first frame has something to hide; left off, the check that it
  // is hidden would pass without the rule doing anything.
  trackerButton->SetActive(true);
  level->LevelWise[3].SelectDog = c.type;
  t.Frames(1);
  EXPECT_EQ(dog->activeSelf(), c.dogActive);
  EXPECT_EQ(attacker->enabled(), c.attackerOn);
  EXPECT_EQ(tracker->enabled(), c.trackerOn);
  EXPECT_EQ(ImageOn(send), c.images);
  EXPECT_EQ(ImageOn(trackerButton), c.images);
  EXPECT_TRUE(t.Logged({c.line}));
  // On creation "DogBtnValue" is 0, so the first frame's button rule hides both.
  EXPECT_FALSE(send->activeSelf());
  EXPECT_FALSE(trackerButton->activeSelf());
  SavedState::Set(savekeys::DogBtnValue, 5);
  t.Frames(1);
  EXPECT_EQ(send->activeSelf(), c.sendShown);
  EXPECT_EQ(trackerButton->activeSelf(), c.trackerShown) << "the rule only ever shows the send-dog button";
}

INSTANTIATE_TEST_SUITE_P(Types, DogTypes,
                         ::testing::Values(DogCase{DogType::Simple, false, false, true, true, false, false,
                                                   "Its Simple Dog"},
                                           DogCase{DogType::Tracker, true, false, true, true, false, false,
                                                   "Its Tracker Dog"},
                                           DogCase{DogType::Attacker, true, true, false, true, false, true,
                                                   "Its Attacker Dog"}),
                         [](const auto& info) {
                           const std::string line = info.param.line;
                           // "Its Simple Dog" has 14 characters, so this takes 6 from position 4
                           // and yields "Simple". The spaces have to go because test names cannot
                           // hold them.
                           return line.substr(4, line.size() - 8);  // "Its ... Dog"
                         });

TEST_F(DogLevel, TheSendButtonShowsOnlyWhileAnEnemyIsInReachAndTheDogIsHome) {
  Build();
  t.Frames(1);
  // Both marks must be set for the button to show; each of the last two cases clears one of them.
  for (auto [inReach, home, shown] : {std::tuple{5, 5, true}, std::tuple{5, 0, false}, std::tuple{0, 5, false}}) {
    SavedState::Set(savekeys::DogBtnValue, inReach);
    SavedState::Set(savekeys::DogBtnValuetwo, home);
    t.Frames(1);
    EXPECT_EQ(send->activeSelf(), shown) << inReach << "/" << home;
  }
}

TEST_F(DogLevel, SentTheDogPicksTheNearestEnemyTheEarlierOnATieAndSkipsTheGoneAndTheWaiting) {
  Build();
  GameObject* farther = Enemy("Farther", {10, 0, -2});
  GameObject* first = Enemy("First", {2, 0, 4});   // 6 m from the dog
  GameObject* second = Enemy("Second", {2, 0, -8});  // 6 m too, later in the roster
  GameObject* waiting = Enemy("Waiting", {2, 0, -1});
  waiting->SetActive(false);
  GameObject* gone = Enemy("Gone", {2.5f, 0, -2});
  // From the dog at (2, 0, -2) the distances are 8, 0.5, 6, 1 and 6 m in this order. The two
  // closest are ruled out, and of the two at 6 m First wins by standing earlier in the list.
  level->Levels[3] = {farther, gone, first, waiting, second};
  t.Frames(1);
  // Destroyed after the frame that builds the roster, so the choice has to cope with an entry
  // whose object has died since. The extra frame lets the destruction finish.
  GameObject::Destroy(gone);
  t.Frames(1);
  attacker->FollowTarget();
  EXPECT_EQ(attacker->EnemyTarget.get(), first);
  EXPECT_EQ(attacker->Target.get(), first);
  EXPECT_TRUE(attacker->isEnemyMood);
  EXPECT_TRUE(attacker->snifmood);
  EXPECT_FLOAT_EQ(attacker->navstopdistance, 3);
  EXPECT_FALSE(send->activeSelf()) << "the button goes while the dog is away";
  // Clearing the home mark is what keeps the button hidden in later frames, since its rule needs
  // that mark as well as an enemy in reach.
  EXPECT_EQ(Stored(savekeys::DogBtnValuetwo), 0);
  EXPECT_TRUE(t.Logged({"the dog is sent after First"}));
  // Sniffing for two seconds, then the chase.
  t.Advance(2.1);
  EXPECT_FALSE(attacker->snifmood);
}

TEST_F(DogLevel, TheTrailerSendsTheDogAtItsOwnTargetSniffingFirstWithoutChoosingAnEnemy) {
  Build();
  // One metre from the dog, against ten for the trailer's soldier, so any nearest-enemy choice
  // would take this one and fail the test.
  GameObject* nearer = Enemy("Nearer", {3, 0, -2});
  level->Levels[3] = {nearer};
  GameObject* soldier = At("TrailerSoldier", {12, 0, -2});
  t.Frames(1);
  attacker->SetEnabled(true);
  t.Frames(1);
  attacker->Target = soldier;  // the trailer sets the target, then sends the dog
  attacker->FollowTargetForTrailerScene();
  EXPECT_TRUE(attacker->isEnemyMood);
  EXPECT_TRUE(attacker->snifmood);
  EXPECT_FLOAT_EQ(attacker->navstopdistance, 3);
  EXPECT_FLOAT_EQ(agent->speed, 5);
  t.Frames(3);
  EXPECT_EQ(attacker->Target.get(), soldier) << "no enemy choice: the roster's nearer soldier is not taken";
  EXPECT_FLOAT_EQ(agent->speed, 5) << "sniffing keeps its speed";
  t.Advance(2.1);
  EXPECT_FALSE(attacker->snifmood);
  EXPECT_EQ(attacker->Target.get(), soldier);
}

TEST_F(DogLevel, WithNoEnemyLeftTheSentDogStaysWithThePlayerInEnemyMood) {
  Build();
  GameObject* only = Enemy("Only", {4, 0, 0});
  level->Levels[3] = {only};
  t.Frames(1);
  GameObject::Destroy(only);
  t.Frames(1);
  attacker->FollowTarget();
  EXPECT_EQ(attacker->Target.get(), spot);
  // Enemy mood says the dog was sent, not that it has an enemy; code that reads the flag must
  // still look at Target.
  EXPECT_TRUE(attacker->isEnemyMood);
}

TEST_F(DogLevel, ATargetBeyondTheFollowDistanceIsNotSteeredTo) {
  Build();
  t.Frames(3);
  const Vector3 before = agent->destination();
  EXPECT_LT(glm::length(before - spot->transform().position()), 0.01f) << "the dog heads for its spot";
  player->transform().SetPosition({40, 0, 0});  // the spot is now 38 m away
  t.Frames(3);
  EXPECT_LT(glm::length(agent->destination() - before), 0.01f) << "the old destination stays";
  // The spot is now about 20 m away, back within the follow distance, and the dog takes up
  // steering again by itself without being called.
  player->transform().SetPosition({20, 0, 0});
  t.Frames(2);
  EXPECT_LT(glm::length(agent->destination() - spot->transform().position()), 0.01f);
}

TEST_F(DogLevel, AnEnemyShotWhileTheDogRunsSendsItBackAtOnceStillInEnemyMood) {
  Build();
  GameObject* e = Enemy("Runner", {8, 0, 0});
  level->Levels[3] = {e};
  t.Frames(1);
  attacker->FollowTarget();
  t.Frames(2);
  // Far more than the soldier's 100 points, and dealt from outside, so the dog learns of the death
  // by checking its target and not through its own bite.
  e->GetComponent<EnemyDamage>()->ApplyDamage(1000, nullptr, false);
  t.Frames(1);
  EXPECT_EQ(attacker->Target.get(), spot);
  // The home mark returns as soon as the dog turns back, so the send button may show again while
  // the mood and the 3 m stop distance are still those of the chase.
  EXPECT_EQ(Stored(savekeys::DogBtnValuetwo), 5);
  EXPECT_TRUE(attacker->isEnemyMood);
  EXPECT_FLOAT_EQ(attacker->navstopdistance, 3);
}

TEST_F(DogLevel, TheDogBitesItsEnemyDownAndComesHomeTwoSecondsLater) {
  Build();
  GameObject* e = Enemy("Bitten", {2, 0, 2});  // 4 m from the dog, in straight line
  auto* hp = e->GetComponent<EnemyDamage>();
  level->Levels[3] = {e};
  attacker->punchRate = 0.5f;
  t.Frames(1);
  // Set to 5 beforehand so that the bite's reset to 0 can be seen; otherwise the check below would
  // pass on the starting value.
  SavedState::Set(savekeys::DogBtnValue, 5);
  attacker->FollowTarget();
  double waited = 0;
  while (hp->hitPointsLeft() > 0 && waited < 30) t.Advance(0.1), waited += 0.1;
  // It takes three bites: 100 falls to 65, then 30, then -5, which is why the test asks for zero
  // or less. The 30 s limit on the loop turns a dog that never bites into a failure instead of a
  // hang.
  ASSERT_LE(hp->hitPointsLeft(), 0) << "bites of 35 fell a 100-point soldier";
  EXPECT_TRUE(t.Logged({"the dog bites Bitten"}));
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 0) << "a bite clears the enemy-in-reach mark";
  EXPECT_TRUE(attacker->isEnemyMood);
  // Unlike a kill by someone else, which sends the dog back on the next frame, its own kill is
  // followed by a two-second pause before mood, stop distance and target change.
  t.Advance(2.2);
  EXPECT_FALSE(attacker->isEnemyMood);
  EXPECT_FLOAT_EQ(attacker->navstopdistance, 1) << "from now on it stops a metre from its target";
  EXPECT_EQ(attacker->Target.get(), spot);
  EXPECT_TRUE(t.Logged({"Move to Player Call"}));
}

// The enemies' reach lands in "DogBtnValue", where the send-dog button reads it: 5 once a
// soldier has the player within its attack range, 0 once it has not, nothing written while
// neither changes, and 0 again when a fallen soldier's body is cleared away.
TEST_F(DogLevel, AnEnemyInReachSetsTheSignalAndLeavingOrAClearedBodyResetsIt) {
  // Build is not used here. There is no dog or button, only a soldier on a floor that gives the
  // nav mesh its ground, and the stored value is read directly.
  GameObject* floor = GameObject::Create("Floor");
  auto* ground = floor->AddComponent<NavMeshSource>();
  ground->shape = NavMeshSource::Shape::Quad;
  ground->size = {80, 0, 80};
  GameObject* p = At("Player", {0, 0, 5});
  p->SetTag("Player");
  GameObject* e = At("Grunt", {0, 0, 0});
  // Kept inactive until the AI and damage fields are set, so the soldier starts with this range
  // and body life and not with the defaults.
  e->SetActive(false);
  e->AddComponent<NavMeshAgent>();
  auto* ai = e->AddComponent<EnemyAI>();
  ai->attackRange = 10;
  ai->fireRate = 100;
  auto* hp = e->AddComponent<EnemyDamage>();
  hp->bodyLife = 2;
  e->SetActive(true);
  t.Frames(30);
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 5);
  // 7 is a marker that neither branch writes. If the soldier stored its state every frame, this
  // would turn back into 5.
  SavedState::Set(savekeys::DogBtnValue, 7);
  t.Frames(30);
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 7) << "still in reach: not written again";
  p->transform().SetPosition({0, 0, 40});
  t.Frames(12);
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 0);
  p->transform().SetPosition({0, 0, 5});
  t.Frames(12);
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 5);

  hp->ApplyDamage(1000, nullptr, false);
  // At 60 frames a second this is 1.5 s, short of the body life of 2 s; the 60 frames that follow
  // bring it to 2.5 s, past the clearing of the body.
  t.Frames(90);
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 5) << "a fallen soldier says nothing more until its body goes";
  t.Frames(60);
  EXPECT_EQ(GameObject::Find("Grunt"), nullptr);
  EXPECT_EQ(Stored(savekeys::DogBtnValue), 0);
}

TEST_F(DogLevel, TheTrackerComesBackOnTheThirdPersonSwitchAlwaysAndOnTheFirstOnlyIfNeverSent) {
  Build();
  level->LevelWise[3].SelectDog = DogType::Tracker;
  GameObject* e = Enemy("Tracked", {6, 0, 0});
  level->Levels[3] = {e};
  t.Frames(1);
  tracker->FpsPlayer();
  // The first-person recall aims at the player itself, while the third-person one below aims at
  // the spot beside it.
  EXPECT_EQ(tracker->Target.get(), player) << "never sent: the first-person switch recalls it";
  tracker->FollowTarget();
  EXPECT_EQ(tracker->Target.get(), e);
  // The tracker leaves the send button in place but makes it unusable, where the attacker hides
  // it.
  EXPECT_FALSE(send->GetComponent<eng::Button>()->interactable());
  tracker->FpsPlayer();
  EXPECT_EQ(tracker->Target.get(), e) << "once sent, the first-person switch leaves it on the enemy";
  tracker->TpsPlayer();
  EXPECT_EQ(tracker->Target.get(), spot);
  EXPECT_TRUE(t.Logged({"TPS Payer True"}));
}

TEST_F(DogLevel, ADogWithNoPlayerToFollowSaysSoOnceAndStaysStill) {
  Build();
  level->LevelWise[3].SelectDog = DogType::Tracker;
  // Cleared before the first frame, so the dog finds it missing when it starts. It then disables
  // itself, which is what keeps the message from repeating over the 30 frames.
  tracker->tps_player = nullptr;
  t.Frames(30);
  EXPECT_FALSE(tracker->enabled());
  EXPECT_EQ(t.CountLogged("no player object to follow"), 1);
  EXPECT_EQ(t.CountLogged("Move to Player Call"), 0) << "not once a frame";
}

// The real scene: the player walking into the bite while it is on.
TEST(DogScene, ThePlayerInTheBiteLosesTenHitPointsAndSeesTheFlashForASecond) {
  ModeGuard guard;
  TestApp t;
  RunOptions o;
  o.mode = PlayMode::Campaign;
  o.level = 3;
  ASSERT_TRUE(StartFirstScene(o));
  t.Frames(2);
  LeveLManager* level = LeveLManager::Find();
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->ThisLevelEnemies.empty()) << "the campaign level lists its soldiers";
  GameObject* dog = level->Dog.get();
  ASSERT_TRUE(dog && dog->activeInHierarchy());
  auto* attacker = dog->GetComponent<AggrasiveDogPet>();
  ASSERT_TRUE(attacker && attacker->enabled());
  FPSPlayer* player = FPSPlayer::instance.get();
  ASSERT_NE(player, nullptr);
  // The level puts the player at its start point; the dog runs there.
  for (int i = 0; i < 40 && attacker->distance >= 4; ++i) t.Advance(0.25);
  EXPECT_LT(attacker->distance, 4) << "the dog keeps by the player";
  const float before = player->hitPoints;
  // Placed 1.5 m behind the player and, with the next line, turned the same way, so the player
  // stands inside the forward reach of the bite.
  attacker->agent()->Warp(player->transform().position() - player->transform().forward() * 1.5f);
  dog->transform().SetRotation(player->transform().rotation());
  // Switched on by hand, so the test does not depend on the dog choosing to attack.
  attacker->enemycol->SetEnabled(true);
  t.Frames(3);
  // Three frames of overlap cost the player one portion of damage, not three: the hit counts on
  // contact, not per frame.
  EXPECT_FLOAT_EQ(player->hitPoints, before - damageGiver::kPlayerDamage);
  EXPECT_TRUE(level->DamageImage->activeSelf());
  EXPECT_TRUE(t.Logged({"FPS check"}));
  // Past the one second the flash lasts, with a margin for the frame on which it began.
  t.Advance(1.2);
  EXPECT_FALSE(level->DamageImage->activeSelf());
}

}  // namespace
