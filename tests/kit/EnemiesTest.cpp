/*
 * Stages short fights in a small level and checks how soldiers, friendly characters, squad members
 * and grenadiers chase, aim, shoot, report and die. The EnemiesLevel fixture writes the prefabs,
 * lays the floor and listens for deaths and reach events through hooks that are static, so it must
 * take them off again. Characters are built switched off, given their settings and then switched
 * on, because they read and check those settings on waking. Run then advances whole frames at 60 a
 * second, and the tests read shot counters, the player's recorded hits, the reported events and
 * the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/combat/DeathReport.h"
#include "kit/combat/HitPoints.h"
#include "kit/combat/ReachReport.h"
#include "kit/combat/EnemyTuning.h"
#include "kit/combat/SoldierAim.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/enemies/EnemyDamage.h"
#include "kit/enemies/GrenadeThrower.h"
#include "kit/enemies/CompanionOrders.h"
#include "kit/enemies/NpcRegistry.h"
#include "kit/squad/SquadBullet.h"
#include "kit/squad/SquadHealth.h"
#include "kit/squad/SquadLeader.h"
#include "kit/squad/SquadMember.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// The player as enemies see it: a capsule on the player's layer and hit points that keep
// every blow for the test to read.
class EnemiesTestPlayer : public DamageReceiver {
  ENG_COMPONENT(EnemiesTestPlayer)

 public:
  struct Hit {
    float damage;
    // Borrowed from whoever dealt the blow, and null when the blow has no source.
    Transform* attacker;
  };
  std::vector<Hit> hits;
  // High enough that no fight here brings the player down by itself; a test that wants him fallen
  // sets it to 0.
  float hp = 1e6f;
  void ApplyDamage(float damage, Transform* attacker, bool) override {
    // Blows are recorded even at zero hit points, and the player never reacts to them, so the list
    // is the full tally of what landed.
    hits.push_back({damage, attacker});
    hp -= damage;
  }
  float hitPointsLeft() const override { return hp; }
};

}  // namespace

ENG_DEFINE_COMPONENT(EnemiesTestPlayer, DamageReceiver) {}

namespace {

// Distance over the ground, with height left out, since bodies and targets may stand at different
// heights.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Something that can be shot or moved: a capsule with a kinematic body, so the navigation
// mesh does not take it for scenery.
void Body(GameObject& o, int layer) {
  o.SetLayer(layer);
  auto* capsule = o.AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  // Half the height, which puts the bottom of the capsule at the object's own position, so a body
  // placed at y = 0 stands on the floor.
  capsule->SetCenter({0, 0.9f, 0});
  o.AddComponent<Rigidbody>()->SetKinematic(true);
}

// A flat 80 m square level with a navigation mesh, a health pickup prefab in its content
// folder, the player and the deaths reported.
class EnemiesLevel : public testing::Test {
 protected:
  // Static because it runs while the fixture is still being built. It writes the content first and
  // returns the options last, so the prefabs are on disk before the app starts with that folder.
  static ApplicationOptions Options(const std::string& content) {
    // Makes the parent folders too; opening a file for writing would not create them.
    std::filesystem::create_directories(content + "/prefabs");
    std::ofstream(content + "/prefabs/HealthDrop.json")
        << R"({"objects": [{"name": "HealthDrop", "tag": "Usable"}]})";
    // What a grenadier throws: a ball on a fuse whose blast reaches only the player's layer.
    std::ofstream(content + "/prefabs/EnemyGrenade.json")
        << R"({"objects": [{"name": "EnemyGrenade", "layer": 2, "components": [
             {"type": "Rigidbody", "mass": 0.4}, {"type": "SphereCollider", "radius": 0.08},
             {"type": "ThrownGrenade", "fuse": 2.5, "radius": 5, "damage": 40, "hitMask": 256}]}]})";
    ApplicationOptions o;
    o.contentDir = content;
    return o;
  }

  EnemiesLevel() : content_(testing_support::MakeTempDir("sh-enemies-")), test_(Options(content_)) {
    GameObject* floor = GameObject::Create("Floor");
    // The floor is a source for the navigation mesh and has no collider, so physics queries do not
    // find it and a thrown body would fall through.
    auto* source = floor->AddComponent<NavMeshSource>();
    source->shape = NavMeshSource::Shape::Quad;
    source->size = {80, 0, 80};
    // Both listeners hold a pointer to this fixture, so they must not outlive it.
    DeathReport::SetListener(
        [this](GameObject& enemy, EnemyKind kind) { deaths_.emplace_back(&enemy, kind); });
    ReachReport::SetListener([this](ReachReport::Event e) { reach_.push_back(e); });
  }
  // Runs before any member is destroyed. The event lists go before the app does, so a report made
  // while the app shuts down would otherwise write into a dead vector.
  ~EnemiesLevel() override {
    DeathReport::SetListener(nullptr);
    ReachReport::SetListener(nullptr);
    // Cleared here and not in the tests that set it, so a test that stops at a failed ASSERT
    // leaves no rule behind for the next one.
    EnemyTuning::SetRule(nullptr);
    std::error_code ec;
    // The form with an error code does not throw, which matters inside a destructor.
    std::filesystem::remove_all(content_, ec);
  }

  EnemiesTestPlayer* Player(Vector3 at) {
    GameObject* p = GameObject::Create("Player");
    p->SetTag("Player");
    p->transform().SetPosition(at);
    // Layer 8 is the bit set in the grenade prefab's hitMask, 1 << 8 = 256. With another layer
    // here the blast would miss the player.
    Body(*p, 8);
    return p->AddComponent<EnemiesTestPlayer>();
  }

  // A soldier whose scene fields `tune` may change before it wakes, as a scene file would.
  template <class Tune>
  EnemyAI* Soldier(const char* name, Vector3 at, Tune&& tune, bool withAgent = true) {
    GameObject* o = GameObject::Create(name);
    // Switched off before anything is added, so no component wakes until `tune` has run.
    o->SetActive(false);
    o->transform().SetPosition(at);
    Body(*o, EnemyAI::kOwnLayer);
    if (withAgent) o->AddComponent<NavMeshAgent>();
    auto* ai = o->AddComponent<EnemyAI>();
    auto* damage = o->AddComponent<EnemyDamage>();
    // Straight shots and a 10 m range are the defaults for these tests. `tune` runs after them and
    // may override any of them.
    ai->spread = 0;
    ai->attackRange = 10;
    damage->healthDrop = "HealthDrop";
    tune(*ai, *damage);
    o->SetActive(true);
    return ai;
  }
  EnemyAI* Soldier(const char* name, Vector3 at) {
    return Soldier(name, at, [](EnemyAI&, EnemyDamage&) {});
  }

  // Rounds to the nearest frame, so a product that comes out a hair below a whole number does not
  // lose one; Run(0.1) is 6 frames.
  void Run(double seconds) { test_.Frames(static_cast<int>(std::lround(seconds * 60))); }

  // Declared before the app because members are built in this order and the app's options need the
  // folder's path.
  std::string content_;
  TestApp test_;
  std::vector<std::pair<GameObject*, EnemyKind>> deaths_;
  std::vector<ReachReport::Event> reach_;
};

using Reach = ReachReport::Event;

// The squad's counterpart of Soldier(): the leader and the zero spread are set while the object is
// still off. Its weapon and hit points are separate components, and the member needs both of them
// and an agent to act.
SquadMember* Member(const char* name, Vector3 at, SquadLeader* leader) {
  GameObject* o = GameObject::Create(name);
  o->SetActive(false);
  o->transform().SetPosition(at);
  Body(*o, SquadMember::kOwnLayer);
  o->AddComponent<NavMeshAgent>();
  o->AddComponent<SquadBullet>();
  o->AddComponent<SquadHealth>();
  auto* m = o->AddComponent<SquadMember>();
  m->leader = leader;
  m->spread = 0;
  o->SetActive(true);
  return m;
}

// ---- Chasing and shooting ----------------------------------------------------------------

TEST_F(EnemiesLevel, ChasesATargetThirtyMetresAwayAndStopsWithinAttackRange) {
  EnemiesTestPlayer* player = Player({15, 0, 0});
  EnemyAI* ai = Soldier("Grunt", {-15, 0, 0});
  Run(12);
  const float distance = Flat(ai->transform().position(), player->transform().position());
  EXPECT_EQ(ai->state(), EnemyAI::State::Attack);
  // It starts 30 m away with a range of 10, so it has to walk about 20 m. Together with the next
  // check this puts its stopping place between 8 and 10 m from the player.
  EXPECT_LE(distance, ai->attackRange);
  EXPECT_GT(distance, ai->attackRange - 2) << "it walked on into the player";
  const Vector3 stood = ai->transform().position();
  Run(2);
  EXPECT_LT(Flat(ai->transform().position(), stood), 0.3f) << "it does not stand while it shoots";
  // It faces the player while it shoots, and every straight shot lands with it as attacker.
  EXPECT_GT(glm::dot(ai->transform().forward(), glm::normalize(player->transform().position() - stood)),
            0.95f);
  ASSERT_GT(ai->shotsFired(), 0);
  // Zero spread and open ground: the number of hits must equal the number of shots, which also
  // catches a shot counted twice.
  ASSERT_EQ(static_cast<int>(player->hits.size()), ai->shotsFired());
  for (const auto& hit : player->hits) {
    EXPECT_FLOAT_EQ(hit.damage, ai->damage);
    EXPECT_EQ(hit.attacker, &ai->transform());
  }
  // It has had the player in sight for seconds by now, so a line logged each frame would show up
  // as a large count.
  EXPECT_EQ(test_.CountLogged(ai->label() + " sees the player"), 1);
}

// A player out of the fight: fallen, or switched off (time is up, the mission is lost).
struct OutOfTheFight {
  const char* name;
  bool switchedOff;
  friend std::ostream& operator<<(std::ostream& out, const OutOfTheFight& c) { return out << c.name; }
};

class NobodyShoots : public EnemiesLevel, public testing::WithParamInterface<OutOfTheFight> {};

TEST_P(NobodyShoots, AtAPlayerOutOfTheFight) {
  EnemiesTestPlayer* player = Player({0, 0, 8});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0});
  GameObject* lead = GameObject::Create("Leader");
  lead->AddComponent<SquadLeader>();
  SquadMember* member = Member("A", {3, 0, 0}, lead->GetComponent<SquadLeader>());
  Run(2);
  // Both kinds must be shooting first. Otherwise the unchanged counts further down would prove
  // nothing.
  ASSERT_GT(ai->shotsFired(), 0);
  ASSERT_GT(member->shotsFired(), 0);
  if (GetParam().switchedOff) player->gameObject().SetActive(false);
  else player->hp = 0;
  // Taken after the player is out and before another frame runs, so even a single late shot is
  // caught.
  const int soldierShots = ai->shotsFired(), memberShots = member->shotsFired();
  Run(3);
  EXPECT_EQ(ai->shotsFired(), soldierShots);
  EXPECT_EQ(member->shotsFired(), memberShots);
  EXPECT_EQ(ai->state(), EnemyAI::State::Idle);
  ASSERT_FALSE(reach_.empty());
  // Just the last event is read, because the player was in reach before and that was reported as
  // well.
  EXPECT_EQ(reach_.back(), Reach::OutOfReach) << "a fallen player is in nobody's reach";
}

INSTANTIATE_TEST_SUITE_P(Enemies, NobodyShoots,
                         testing::ValuesIn(std::vector<OutOfTheFight>{{"Fallen", false},
                                                                      {"SwitchedOff", true}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SightCase {
  const char* name;
  bool wall;
};
class EnemySightTest : public EnemiesLevel, public testing::WithParamInterface<SightCase> {};

TEST_P(EnemySightTest, ShootsOnlyWithALineOfSight) {
  EnemiesTestPlayer* player = Player({0, 0, 6});
  if (GetParam().wall) {
    GameObject* wall = GameObject::Create("Wall");
    // Halfway between the two, who stand 12 m apart; 3 m high with its centre at 1.5, it reaches
    // down to the floor. The range of 20 given below means distance cannot be what holds the fire.
    wall->transform().SetPosition({0, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->SetSize({6, 3, 0.5f});
  }
  EnemyAI* ai = Soldier("Grunt", {0, 0, -6}, [](EnemyAI& a, EnemyDamage&) { a.attackRange = 20; });
  Run(4);
  if (GetParam().wall) {
    EXPECT_EQ(ai->shotsFired(), 0);
    EXPECT_TRUE(player->hits.empty());
    EXPECT_EQ(ai->state(), EnemyAI::State::Idle);
  } else {
    EXPECT_GT(ai->shotsFired(), 3);
    EXPECT_EQ(static_cast<int>(player->hits.size()), ai->shotsFired());
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, EnemySightTest,
                         testing::Values(SightCase{"Open", false}, SightCase{"WallBetween", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemiesLevel, WideSpreadMissesMoreOftenFarAway) {
  // Same cone, two distances: the far target is a smaller part of it.
  EnemiesTestPlayer* near = Player({0, 0, 4});
  // fireRate is the wait between shots, so 0.1 gives a large sample in 20 s. The range of 50 keeps
  // the soldier standing where it is when the player is moved away.
  EnemyAI* a = Soldier("Near", {0, 0, 0}, [](EnemyAI& e, EnemyDamage&) {
    e.spread = 3;
    e.fireRate = 0.1f;
    e.attackRange = 50;
  });
  Run(20);
  const double nearShare = static_cast<double>(near->hits.size()) / a->shotsFired();
  near->transform().SetPosition({0, 0, 30});
  // The hits are cleared and the shot count noted, so the second share covers far shots only. A
  // shot 3 degrees off passes about 0.2 m from its aim at 4 m and about 1.6 m at 30 m, against a
  // body 0.4 m in radius.
  near->hits.clear();
  const int before = a->shotsFired();
  Run(20);
  const double farShare = static_cast<double>(near->hits.size()) / (a->shotsFired() - before);
  EXPECT_GT(nearShare, 0.9);
  EXPECT_LT(farShare, 0.2);
}

TEST_F(EnemiesLevel, ATargetOutOfSightIsLookedForWhereItWasLastSeen) {
  GameObject* wall = GameObject::Create("Wall");
  // Covers x from 0 to 16 at z = 12, so moving the player from z = 8 to z = 14 puts it between him
  // and the soldier.
  wall->transform().SetPosition({8, 1.5f, 12});
  wall->AddComponent<BoxCollider>()->SetSize({16, 3, 1});
  EnemiesTestPlayer* player = Player({8, 0, 8});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI& a, EnemyDamage&) {
    a.attackRange = 15;
    // How long a target may be hidden before the soldier gives up its place: at 0.5 s it still
    // holds, at 1.5 s it has gone to look.
    a.loseSightTime = 1;
  });
  Run(1);
  ASSERT_EQ(ai->state(), EnemyAI::State::Attack);
  // Behind the wall, still within range: it holds its place a while, then goes looking.
  player->transform().SetPosition({8, 0, 14});
  Run(0.5);
  EXPECT_EQ(ai->state(), EnemyAI::State::Attack);
  const int shots = ai->shotsFired();
  Run(1);
  EXPECT_EQ(ai->state(), EnemyAI::State::Chase);
  Run(8);
  EXPECT_EQ(ai->state(), EnemyAI::State::Idle);
  // The goal is the spot where the player was last seen, in front of the wall, not his real place
  // behind it. Having found nothing there, it goes idle.
  EXPECT_LT(Flat(ai->transform().position(), {8, 0, 8}), 1.5f);
  EXPECT_EQ(ai->shotsFired(), shots) << "it shot through the wall";
  EXPECT_TRUE(test_.Logged({ai->label(), " lost the player"}));
}

TEST_F(EnemiesLevel, AnIdleSoldierHitFromOutOfSightGoesToWhereTheShotCameFrom) {
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1.5f, 5});
  wall->AddComponent<BoxCollider>()->SetSize({10, 3, 1});
  EnemiesTestPlayer* player = Player({0, 0, 10});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0});
  Run(0.5);
  // The wall hides the player, so the change of state below can only come from the blow.
  ASSERT_EQ(ai->state(), EnemyAI::State::Idle);
  GameObject* sniper = GameObject::Create("Sniper");
  sniper->transform().SetPosition({-12, 0, -6});
  // The attacker's position is what the soldier learns from a hit. No frame runs before the next
  // check, so the state changes inside this call.
  ai->gameObject().GetComponent<EnemyDamage>()->ApplyDamage(5, &sniper->transform(), false);
  EXPECT_EQ(ai->state(), EnemyAI::State::Chase);
  Run(2);
  // The shot came from negative x while the player stands straight ahead, so this tells going to
  // the shot from going to the player.
  EXPECT_LT(ai->transform().position().x, -3) << "it did not head for the shot";
  EXPECT_TRUE(player->hits.empty());
}

// ---- Reach -------------------------------------------------------------------------------

TEST_F(EnemiesLevel, ReachIsReportedWithinAttackRangeAndBeyondOnlyOnChange) {
  EnemiesTestPlayer* player = Player({0, 0, 5});
  // A long wait between shots keeps the test about distance; reach does not depend on firing.
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI& a, EnemyDamage&) { a.fireRate = 100; });
  Run(0.5);
  EXPECT_EQ(reach_, (std::vector{Reach::InReach}));
  Run(0.5);
  EXPECT_EQ(reach_, (std::vector{Reach::InReach})) << "still in range: not said again every frame";
  player->transform().SetPosition({0, 0, 40});
  Run(0.2);
  // At 40 m the player is beyond the 10 m range, so one new event follows the first.
  EXPECT_EQ(reach_, (std::vector{Reach::InReach, Reach::OutOfReach}));
  EXPECT_GT(ai->sightRange, 40) << "reach follows the distance, not the sight";
}

// The kit knows no key of the game's: with nobody listening, reach and a cleared body leave
// the store as it was.
TEST_F(EnemiesLevel, WithNobodyListeningReachWritesNothing) {
  // Takes off the fixture's own listener, so reach_ must stay empty through events that would
  // normally fill it.
  ReachReport::SetListener(nullptr);
  EnemiesTestPlayer* player = Player({0, 0, 5});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI&, EnemyDamage& d) {
    // A short body life and no pickup, so the body's removal, itself a reach event, happens within
    // the test.
    d.bodyLife = 1;
    d.healthDrop.clear();
  });
  Run(0.5);
  player->transform().SetPosition({0, 0, 40});
  Run(0.2);
  // A null attacker is allowed: the blow counts, and no killer is named.
  ai->gameObject().GetComponent<EnemyDamage>()->ApplyDamage(1000, nullptr, false);
  Run(1.5);
  ASSERT_EQ(GameObject::Find("Grunt"), nullptr);
  EXPECT_FALSE(Prefs::HasKey("DogBtnValue"));
  EXPECT_TRUE(reach_.empty());
}

// ---- Death -------------------------------------------------------------------------------

TEST_F(EnemiesLevel, DeathIsReportedOnceDropsThePickupAndTheBodyGoesLater) {
  EnemiesTestPlayer* player = Player({0, 0, 30});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI&, EnemyDamage& d) {
    // 50 hit points against blows of 30: the first leaves 20, the second kills, and the third
    // falls on a dead body and must not report another death.
    d.hitPoints = 50;
    d.bodyLife = 10;
  });
  GameObject& body = ai->gameObject();
  auto* damage = body.GetComponent<EnemyDamage>();
  Run(0.1);
  ASSERT_EQ(EnemyDamage::Living().size(), 1u);
  damage->ApplyDamage(30, &player->transform(), false);
  EXPECT_TRUE(deaths_.empty());
  damage->ApplyDamage(30, &player->transform(), false);
  damage->ApplyDamage(30, &player->transform(), false);
  ASSERT_EQ(deaths_.size(), 1u);
  EXPECT_EQ(deaths_[0].first, &body);
  EXPECT_EQ(deaths_[0].second, EnemyKind::Soldier);
  EXPECT_FALSE(damage->alive());
  // The living list drops it at the moment of death, although the body object stays for ten more
  // seconds.
  EXPECT_TRUE(EnemyDamage::Living().empty());
  EXPECT_TRUE(test_.Logged({ai->label(), " is down (killed by Player)"}));
  EXPECT_FALSE(ai->alive());
  // The body's own up axis has turned level, so it has tipped over.
  EXPECT_LT(std::abs(body.transform().up().y), 0.1f) << "the body lies on the ground";
  Run(0.1);
  // The player is 30 m off and the floor has no collider, so an empty result means the body itself
  // is out of physics. The short run before it gives the removal time to take effect.
  EXPECT_TRUE(Physics::OverlapSphere(body.transform().position(), 2.5f).empty())
      << "the body still stops shots";

  GameObject* drop = GameObject::Find("HealthDrop");
  ASSERT_NE(drop, nullptr);
  EXPECT_NEAR(drop->transform().position().y, body.transform().position().y, 0.05f) << "the kit lies on the ground";
  const int shots = ai->shotsFired();
  // Cleared after the death, so everything in it from here on was reported by a dead soldier.
  reach_.clear();
  // Reaches 9.6 s after the death, just short of the body's 10; the next run takes it to 10.6. The
  // last one reaches 15.6, past the pickup's 15.
  Run(9.5);
  EXPECT_EQ(ai->shotsFired(), shots) << "a dead soldier shoots";
  EXPECT_NE(GameObject::Find("Grunt"), nullptr);
  EXPECT_TRUE(reach_.empty());
  Run(1);
  EXPECT_EQ(GameObject::Find("Grunt"), nullptr) << "the body is still there";
  EXPECT_EQ(reach_, (std::vector{Reach::BodyCleared})) << "the body's going is said once";
  EXPECT_NE(GameObject::Find("HealthDrop"), nullptr);
  Run(5);
  EXPECT_EQ(GameObject::Find("HealthDrop"), nullptr) << "the pickup outlived its 15 s";
  EXPECT_EQ(deaths_.size(), 1u);
}

TEST_F(EnemiesLevel, AMissingPickupPrefabIsOneLineAndTheDeathStillCounts) {
  // A name that matches no prefab file. It must cost one log line and nothing of the death itself.
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI&, EnemyDamage& d) { d.healthDrop = "NoSuchDrop"; });
  Run(0.1);
  ai->gameObject().GetComponent<EnemyDamage>()->ApplyDamage(1000, nullptr, false);
  EXPECT_EQ(deaths_.size(), 1u);
  EXPECT_EQ(test_.CountLogged("NoSuchDrop"), 1);
  EXPECT_TRUE(test_.Logged({ai->label(), " is down"}));
}

TEST_F(EnemiesLevel, AKillByAWeaponUnderTheMainCameraIsThePlayers) {
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0});
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  GameObject* weapon = GameObject::Create("Fpsweapon");
  // No player object is made in this test, so "Player" in the log can come only from the weapon's
  // place under the tagged camera.
  weapon->transform().SetParent(&camera->transform());
  Run(0.1);
  ai->gameObject().GetComponent<EnemyDamage>()->ApplyDamage(1000, &weapon->transform(), false);
  EXPECT_TRUE(test_.Logged({ai->label(), " is down (killed by Player)"}));
}

// ---- Bad scene numbers -------------------------------------------------------------------

struct BadSoldier {
  const char* name;
  float hitPoints, fireRate;
  bool agent;
  const char* says;
};
class BadSoldierTest : public EnemiesLevel, public testing::WithParamInterface<BadSoldier> {};

TEST_P(BadSoldierTest, LogsOneLineAndStaysInert) {
  const BadSoldier& c = GetParam();
  // In sight at 20 m, which a working soldier would answer by walking closer. The unchanged
  // position below therefore means something.
  EnemiesTestPlayer* player = Player({0, 0, 20});
  EnemyAI* ai = Soldier(
      "Broken", {0, 0, 0},
      [&](EnemyAI& a, EnemyDamage& d) {
        d.hitPoints = c.hitPoints;
        a.fireRate = c.fireRate;
      },
      c.agent);
  Run(5);
  // Counts every line that quotes the name, so a complaint repeated each frame or a second,
  // different one would fail.
  EXPECT_EQ(test_.CountLogged("'Broken'"), 1);
  EXPECT_TRUE(test_.Logged({"'Broken'", c.says}));
  EXPECT_EQ(ai->shotsFired(), 0);
  EXPECT_TRUE(player->hits.empty());
  EXPECT_LT(Flat(ai->transform().position(), {0, 0, 0}), 0.01f);
  EXPECT_TRUE(reach_.empty()) << "an inert soldier says nothing of reach";
}

INSTANTIATE_TEST_SUITE_P(Fields, BadSoldierTest,
                         testing::Values(BadSoldier{"NegativeHitPoints", -5, 0.5f, true, "hit points"},
                                         BadSoldier{"ZeroFireRate", 100, 0, true, "fire rate"},
                                         BadSoldier{"NoAgent", 100, 0.5f, false, "NavMeshAgent"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Strength from the game's rule -------------------------------------------------------

TEST_F(EnemiesLevel, TheRuleMakesEveryShotStrongerAndRandomUpToDouble) {
  // The rule is asked for each kind of enemy and here answers them all alike. It has to be in
  // place before the soldier wakes.
  EnemyTuning::SetRule([](EnemyKind) {
    EnemyTuning::Strength s;
    s.shotDamageGrowth = 0.5f;
    s.randomDoubleDamage = true;
    return s;
  });
  EnemiesTestPlayer* player = Player({0, 0, 5});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI& a, EnemyDamage&) {
    a.damage = 2;
    a.fireRate = 0.2f;
  });
  Run(6);
  ASSERT_GT(player->hits.size(), 10u);
  bool aboveBase = false;
  for (size_t k = 0; k < player->hits.size(); ++k) {
    // Growth comes before the shot: with 2 to start and 0.5 per shot, the first deals at least 2.5
    // and the second at least 3. The random part may raise a shot up to twice its own base, so the
    // first lies between 2.5 and 5.
    const float base = 2 + 0.5f * static_cast<float>(k + 1);  // grown before the shot
    EXPECT_GE(player->hits[k].damage, base - 1e-4f) << "shot " << k;
    EXPECT_LE(player->hits[k].damage, 2 * base + 1e-4f) << "shot " << k;
    aboveBase |= player->hits[k].damage > base + 0.01f;
  }
  EXPECT_TRUE(aboveBase) << "every shot dealt exactly its damage";
  // The field keeps the growth and not the random part. After 10 shots it is 2 + 5 = 7, whatever
  // those shots actually dealt.
  EXPECT_FLOAT_EQ(ai->damage, 2 + 0.5f * static_cast<float>(ai->shotsFired()));
}

// ---- Friendly characters -----------------------------------------------------------------

TEST_F(EnemiesLevel, AFriendlyCharacterNeverTargetsThePlayerAndFollowsWhenTold) {
  EnemiesTestPlayer* player = Player({0, 0, 5});
  EnemyAI* friendAi = Soldier("Friend", {0, 0, 0}, [](EnemyAI& a, EnemyDamage&) {
    // Faction 1 is the friendly side; the default left in the other soldiers is hostile.
    a.faction = 1;
    a.followOnUse = true;
  });
  Run(2);
  EXPECT_EQ(friendAi->shotsFired(), 0);
  // Moved before the order, so arriving near him means it followed, not that it stood close
  // already.
  player->transform().SetPosition({20, 0, 5});
  friendAi->CommandFollow();
  Run(10);
  EXPECT_LT(Flat(friendAi->transform().position(), player->transform().position()), 4.0f);
  friendAi->CommandStay();
  const Vector3 stood = friendAi->transform().position();
  // The player moves away after the order to stay, so a follower that ignored it would leave its
  // place.
  player->transform().SetPosition({-20, 0, 5});
  Run(3);
  EXPECT_LT(Flat(friendAi->transform().position(), stood), 0.5f);
  EXPECT_EQ(friendAi->shotsFired(), 0);
}

TEST_F(EnemiesLevel, TheRegistryOffersTheNearestFriendThatFollowsOnUse) {
  GameObject::Create(NpcRegistry::kObjectName)->AddComponent<NpcRegistry>();
  Player({0, 0, 30});
  EnemyAI* near = Soldier("Near", {2, 0, 0}, [](EnemyAI& a, EnemyDamage&) {
    a.faction = 1;
    a.followOnUse = true;
  });
  EnemyAI* far = Soldier("Far", {6, 0, 0}, [](EnemyAI& a, EnemyDamage&) {
    a.faction = 1;
    a.followOnUse = true;
  });
  Soldier("Foe", {1, 0, 0});
  // This one and "Foe" both stand closer to the asked point than "Near" does, at about 1.4 and 1 m
  // against 2. The nearest body is not the answer unless it is friendly and follows on use.
  Soldier("Bystander", {1, 0, 1}, [](EnemyAI& a, EnemyDamage&) { a.faction = 1; });
  Run(0.1);
  NpcRegistry* registry = NpcRegistry::Find();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->characters.size(), 3u) << "friendly characters only";
  EXPECT_EQ(registry->NearestUsable({0, 0, 0}, 10), near);
  // Within 1 m there is no friend that answers, and the result is null, which a caller has to
  // expect.
  EXPECT_EQ(registry->NearestUsable({0, 0, 0}, 1), nullptr);
  near->gameObject().GetComponent<EnemyDamage>()->ApplyDamage(1000, nullptr, false);
  // No frame has run since the blow, so whether a character is alive is looked at when asked.
  EXPECT_EQ(registry->NearestUsable({0, 0, 0}, 10), far) << "a fallen friend answers the use action";
  EXPECT_TRUE(deaths_.empty()) << "a fallen friend counts as a kill";
}

// The use button's orders: which characters answer, follow and stay in turn, and a point
// in the open that only living followers walk to.
TEST_F(EnemiesLevel, CompanionOrdersGoToFriendsThatAnswerAndSendOnlyLivingFollowers) {
  GameObject::Create(NpcRegistry::kObjectName)->AddComponent<NpcRegistry>();
  Player({0, 0, 30});
  auto answering = [](EnemyAI& a, EnemyDamage&) {
    a.faction = 1;
    a.followOnUse = true;
  };
  EnemyAI* dog = Soldier("Dog", {2, 0, 0}, answering);
  EnemyAI* fallen = Soldier("Fallen", {-2, 0, 0}, answering);
  EnemyAI* bystander = Soldier("Bystander", {0, 0, 2}, [](EnemyAI& a, EnemyDamage&) { a.faction = 1; });
  // Willing to follow but hostile: the faction has to be checked as well as followOnUse.
  EnemyAI* foe = Soldier("Foe", {0, 0, -2}, [](EnemyAI& a, EnemyDamage&) { a.followOnUse = true; });
  Run(0.1);
  EXPECT_TRUE(CompanionOrders::Answers(*dog));
  EXPECT_FALSE(CompanionOrders::Answers(*bystander)) << "a friend that does not follow on use";
  EXPECT_FALSE(CompanionOrders::Answers(*foe)) << "an enemy never answers";
  dog->SetEnabled(false);
  EXPECT_FALSE(CompanionOrders::Answers(*dog)) << "switched off";
  dog->SetEnabled(true);

  // Toggle returns the new state, true for following and false for staying.
  EXPECT_TRUE(CompanionOrders::Toggle(*dog));
  EXPECT_TRUE(CompanionOrders::Toggle(*fallen));
  EXPECT_FALSE(CompanionOrders::Toggle(*fallen)) << "a second press: it stays";
  // A third press, so it is following when it dies. Its death is then the one thing that can keep
  // it out of the count below.
  CompanionOrders::Toggle(*fallen);
  fallen->gameObject().GetComponent<EnemyDamage>()->ApplyDamage(1000, nullptr, false);
  // Returns how many were sent: the dog alone. The bystander and the foe were never told to
  // follow.
  EXPECT_EQ(CompanionOrders::SendFollowers(*NpcRegistry::Find(), {10, 0, 0}), 1) << "the fallen follower stays down";
  Run(4);
  EXPECT_LT(Flat(dog->transform().position(), {10, 0, 0}), 2.0f);
}

TEST_F(EnemiesLevel, ThePlayerIsBehindOnlyOutsideTheFrontTwoThirds) {
  EnemiesTestPlayer* player = Player({0, 0, -3});
  // No frame runs in this test, so the answers come straight from the positions. The player is 3 m
  // away with a sight range of 1, so being behind does not depend on being seen.
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [](EnemyAI& a, EnemyDamage&) { a.sightRange = 1; });
  EXPECT_TRUE(ai->PlayerBehind());
  // About 80 degrees off the soldier's forward axis. The front two thirds reach 120 degrees to
  // either side, so this still counts as in front.
  player->transform().SetPosition({3, 0, 0.5f});
  EXPECT_FALSE(ai->PlayerBehind());
  player->transform().SetPosition({0, 0, 3});
  EXPECT_FALSE(ai->PlayerBehind());
}

// ---- The tactical squad ------------------------------------------------------------------

TEST_F(EnemiesLevel, SquadMembersFollowTheLeaderInFormation) {
  GameObject* lead = GameObject::Create("Leader");
  lead->transform().SetPosition({-20, 0, 0});
  lead->transform().SetEulerAngles({0, 90, 0});  // facing +x, the way it walks
  auto* leader = lead->AddComponent<SquadLeader>();
  // The leader walks by its own agent; SquadLeader supplies the slots its members steer for.
  NavMeshAgent* leaderAgent = lead->AddComponent<NavMeshAgent>();
  SquadMember* a = Member("A", {-22, 0, -2}, leader);
  SquadMember* b = Member("B", {-22, 0, 2}, leader);
  SquadMember* c = Member("C", {-25, 0, 0}, leader);
  Run(0.1);
  ASSERT_TRUE(leaderAgent->SetDestination({20, 0, 0}));
  Run(20);
  // The leader must really have walked, or members standing near their first places could pass.
  ASSERT_GT(lead->transform().position().x, 15);
  for (SquadMember* m : {a, b, c}) {
    EXPECT_EQ(m->state(), SquadMember::State::Follow);
    // The slot is worked out from where the leader stands now, so this checks that they kept up
    // with it.
    EXPECT_LT(Flat(m->transform().position(), leader->SlotPosition(m->slot())), 1.5f)
        << m->gameObject().name();
    EXPECT_LT(m->transform().position().x, lead->transform().position().x) << "ahead of its leader";
  }
  EXPECT_NE(a->slot(), b->slot());
  EXPECT_NE(b->slot(), c->slot());
}

TEST_F(EnemiesLevel, ASquadThatSeesThePlayerFightsWithTheBulletBonus) {
  EnemyTuning::SetRule([](EnemyKind kind) {
    EnemyTuning::Strength s;
    // Only the squad's kind gets the bonus, so the values read later also show that squad members
    // ask the rule with the right kind.
    if (kind == EnemyKind::Squad) {
      s.hitPoints = 77;
      s.bulletBonus = 1.5f;
    }
    return s;
  });
  EnemiesTestPlayer* player = Player({0, 0, 25});
  GameObject* lead = GameObject::Create("Leader");
  auto* leader = lead->AddComponent<SquadLeader>();
  SquadMember* a = Member("A", {-2, 0, -2}, leader);
  SquadMember* b = Member("B", {2, 0, -2}, leader);
  Run(8);
  for (SquadMember* m : {a, b}) {
    EXPECT_EQ(m->state(), SquadMember::State::Fight);
    EXPECT_LE(Flat(m->transform().position(), player->transform().position()), m->attackRange + 0.5f);
    EXPECT_GT(m->shotsFired(), 0);
  }
  ASSERT_FALSE(player->hits.empty());
  // A squad shot takes its damage from the SquadBullet component. The bonus is added once to each
  // hit and does not build up: every hit is the bullet's damage plus 1.5.
  const float bullet = a->gameObject().GetComponent<SquadBullet>()->damage;
  for (const auto& hit : player->hits) EXPECT_FLOAT_EQ(hit.damage, bullet + 1.5f);

  auto* health = a->gameObject().GetComponent<SquadHealth>();
  // Set long after waking, so the pickup's name must be read at the moment of death.
  health->healthDrop = "HealthDrop";
  EXPECT_FLOAT_EQ(health->initialHitPoints, 77);
  EXPECT_FLOAT_EQ(health->hitPoints, 77);
  // The rule already used up the single setting when the member woke, so this is refused and the
  // 77 stands.
  EXPECT_FALSE(health->SetHitPointsOnce(500)) << "hit points are set once, at creation";
  // One blow of 100 is more than 77, so the second one lands on the dead and must not be reported.
  health->ApplyDamage(100, &player->transform(), false);
  health->ApplyDamage(100, &player->transform(), false);
  ASSERT_EQ(deaths_.size(), 1u);
  EXPECT_EQ(deaths_[0].second, EnemyKind::Squad);
  EXPECT_EQ(SquadHealth::Living().size(), 1u);
  EXPECT_TRUE(test_.Logged({"Squad member A is down (killed by Player)"}));
  ASSERT_NE(GameObject::Find("HealthDrop"), nullptr);
  const int shots = a->shotsFired();
  // At 3.9 s the pickup is still there and at 4.2 s it is gone. The last run reaches 10.2 s, by
  // which time the body has been cleared too.
  Run(3.9);
  EXPECT_EQ(a->shotsFired(), shots);
  EXPECT_NE(GameObject::Find("HealthDrop"), nullptr);
  Run(0.3);
  EXPECT_EQ(GameObject::Find("HealthDrop"), nullptr) << "a squad's pickup outlived its 4 s";
  EXPECT_NE(GameObject::Find("A"), nullptr);
  Run(6);
  EXPECT_EQ(GameObject::Find("A"), nullptr) << "the body is still there";
  EXPECT_EQ(deaths_.size(), 1u);
}

// As with the soldiers, each row has one fault: a missing component or one bad number.
struct BadSquadMember {
  const char* name;
  bool agent, bullet;
  float fireRate, hitPoints;
  const char* says;
};
class BadSquadMemberTest : public EnemiesLevel, public testing::WithParamInterface<BadSquadMember> {};

TEST_P(BadSquadMemberTest, LogsOneLineAndStaysStill) {
  const BadSquadMember& c = GetParam();
  EnemiesTestPlayer* player = Player({0, 0, 10});
  GameObject* o = GameObject::Create("Broken");
  o->SetActive(false);
  Body(*o, SquadMember::kOwnLayer);
  if (c.agent) o->AddComponent<NavMeshAgent>();
  if (c.bullet) o->AddComponent<SquadBullet>();
  // Set while the object is off, since the numbers are checked on waking.
  o->AddComponent<SquadHealth>()->hitPoints = c.hitPoints;
  auto* m = o->AddComponent<SquadMember>();
  m->fireRate = c.fireRate;
  o->SetActive(true);
  Run(3);
  EXPECT_EQ(test_.CountLogged("'Broken'"), 1);
  EXPECT_TRUE(test_.Logged({"'Broken'", c.says}));
  EXPECT_EQ(m->shotsFired(), 0);
  EXPECT_TRUE(player->hits.empty());
  EXPECT_LT(Flat(o->transform().position(), {0, 0, 0}), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Fields, BadSquadMemberTest,
                         testing::Values(BadSquadMember{"NoBullet", true, false, 0.8f, 100, "SquadBullet"},
                                         BadSquadMember{"NoAgent", false, true, 0.8f, 100, "NavMeshAgent"},
                                         BadSquadMember{"ZeroFireRate", true, true, 0, 100, "fire rate"},
                                         BadSquadMember{"NegativeHitPoints", true, true, 0.8f, -1,
                                                        "hit points"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both kits' hit points follow one rule for a pickup's time: below 0 it is taken as 0, with
// one line, and the pickup goes at once.
class NegativeDropLife : public EnemiesLevel, public testing::WithParamInterface<bool> {};

TEST_P(NegativeDropLife, IsTakenAsZeroWithOneLine) {
  const bool squad = GetParam();
  GameObject* o = GameObject::Create("Dropper");
  o->SetActive(false);
  Body(*o, squad ? SquadMember::kOwnLayer : EnemyAI::kOwnLayer);
  // Both branches are cast to the shared base because the two sides of ?: must agree on a type.
  // Everything after this line uses that base, so both kits run the same checks.
  HitPoints* health = squad ? static_cast<HitPoints*>(o->AddComponent<SquadHealth>())
                            : static_cast<HitPoints*>(o->AddComponent<EnemyDamage>());
  health->dropLife = -3;
  health->healthDrop = "HealthDrop";
  o->SetActive(true);
  // Read before any frame runs: the value is corrected and logged as the object is switched on,
  // not when the pickup drops.
  EXPECT_TRUE(test_.Logged({squad ? "SquadHealth" : "EnemyDamage", " on 'Dropper': dropLife -3 taken as 0"}));
  health->ApplyDamage(1000, nullptr, false);
  ASSERT_EQ(deaths_.size(), 1u);
  // A few frames, because the pickup is first created and then goes for having no time left.
  Run(0.1);
  EXPECT_EQ(GameObject::Find("HealthDrop"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kits, NegativeDropLife, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Squad" : "Soldier"); });

// ---- Grenadiers ----------------------------------------------------------------------------

TEST(GrenadeArc, LandsWhereItIsAimedAfterItsFlightTime) {
  const Vector3 from{0, 1.7f, 0}, to{12, 0, -5};
  const float t = 1.3f;
  const Vector3 v = GrenadeThrower::ArcVelocity(from, to, t);
  // Start plus velocity times time, minus the fall under gravity. In 1.3 s that fall is 0.5 x 9.81
  // x 1.69, about 8.3 m, so to come down 1.7 m the throw needs an upward speed of about 5.1 m/s.
  const Vector3 at = from + v * t + Vector3(0, -0.5f * 9.81f * t * t, 0);
  EXPECT_NEAR(glm::length(at - to), 0, 1e-3f);
}

// A grenadier waits a moment after first seeing the player, lobs one grenade that lands near
// him and hurts him when it goes off, and waits its interval before the next; out of range,
// or with the player fallen, it throws nothing.
TEST_F(EnemiesLevel, AGrenadierLobsOneGrenadeNearThePlayerThenWaits) {
  // A grenade needs something solid to land on, which the fixture's floor is not. The slab is 0.1
  // thick with its centre at -0.05, so its top lies level with that floor.
  GameObject* ground = GameObject::Create("Ground");
  auto* slab = ground->AddComponent<BoxCollider>();
  slab->SetSize({80, 0.1f, 80});
  slab->SetCenter({0, -0.05f, 0});
  EnemiesTestPlayer* player = Player({0, 0, 14});
  GrenadeThrower* thrower = nullptr;
  EnemyAI* ai = Soldier("Grenadier", {0, 0, 0}, [&](EnemyAI& a, EnemyDamage&) {
    a.attackRange = 30;  // it stands and throws instead of walking up
    a.damage = 0;
    // Added while the soldier is off, so its delays are set before it wakes. The pointer is
    // carried out of the lambda for the checks.
    thrower = a.gameObject().AddComponent<GrenadeThrower>();
    thrower->firstThrowDelay = 1;
    thrower->interval = 6;
  });
  ASSERT_TRUE(thrower);
  // Stops at 0.8 s, before the first delay of 1 s; the next run goes to 1.2 s, just past it.
  Run(0.8);
  ASSERT_TRUE(ai->seesTarget());
  EXPECT_EQ(thrower->thrown(), 0) << "no throw before it has had the player in sight a moment";
  Run(0.4);
  ASSERT_EQ(thrower->thrown(), 1);
  GameObject* grenade = GameObject::Find("EnemyGrenade");
  ASSERT_TRUE(grenade);
  Run(1.6);
  ASSERT_TRUE(grenade);
  // Where it lies: its aim point, and the little it bounces and rolls from there.
  EXPECT_LT(Flat(grenade->transform().position(), player->transform().position()), thrower->landingError + 2.5f);
  // Now 4.3 s in: thrown at about 1 s with a fuse of 2.5 s, the grenade has gone off.
  Run(1.5);
  EXPECT_FALSE(GameObject::Find("EnemyGrenade")) << "it went off on its fuse";
  ASSERT_FALSE(player->hits.empty()) << "the blast reached the player";
  EXPECT_EQ(thrower->thrown(), 1) << "it waits its interval";
  // Reaches 7.3 s, just past 1 + 6, when the second throw is due.
  Run(3);
  EXPECT_EQ(thrower->thrown(), 2);
  player->hp = 0;
  // Longer than one interval, so a throw that was merely waiting for its turn would have happened.
  Run(8);
  EXPECT_EQ(thrower->thrown(), 2) << "nobody throws at a fallen player";
}

// ---- Taking aim ----------------------------------------------------------------------------

// Either kind of soldier, standing within range of the player, with its aiming tuned.
struct AimCase {
  const char* name;
  bool squad;
  float aimTime;
};
class SoldierTakesAim : public EnemiesLevel, public testing::WithParamInterface<AimCase> {
 protected:
  // The soldier's shots so far; `tune` sets its aim before it wakes.
  std::function<int()> shots;
  void Place(Vector3 at, std::function<void(SoldierAim::Tuning&)> tune) {
    if (GetParam().squad) {
      GameObject* o = GameObject::Create("Squaddie");
      o->SetActive(false);
      o->transform().SetPosition(at);
      Body(*o, SquadMember::kOwnLayer);
      o->AddComponent<NavMeshAgent>();
      o->AddComponent<SquadBullet>();
      o->AddComponent<SquadHealth>();
      auto* m = o->AddComponent<SquadMember>();
      m->spread = 0;
      tune(m->aiming);
      o->SetActive(true);
      shots = [m] { return m->shotsFired(); };
    } else {
      EnemyAI* ai = Soldier("Grunt", at, [&](EnemyAI& a, EnemyDamage&) { tune(a.aiming); });
      shots = [ai] { return ai->shotsFired(); };
    }
  }
};

TEST_P(SoldierTakesAim, TheFirstShotWaitsItsAimTime) {
  const AimCase& c = GetParam();
  EnemiesTestPlayer* player = Player({0, 0, 8});
  Place({0, 0, 0}, [&](SoldierAim::Tuning& t) { t.aimTime = c.aimTime; });
  // It sees and stands within a few frames; no shot until the aim time has passed.
  Run(c.aimTime - 0.1);
  // Zero shots at 0.1 s before the aim time and exactly one at 0.2 s after it, which also means
  // the wait between shots is longer than that.
  EXPECT_EQ(shots(), 0) << "shot before it had aimed";
  Run(0.3);
  EXPECT_EQ(shots(), 1);
  EXPECT_EQ(player->hits.size(), 1u) << "a settled straight shot at 8 m";

  // Out of sight behind a wall long enough to lose its aim, then back: it aims again.
  GameObject* wall = GameObject::Create("Wall");
  // Halfway to the player and wide enough to hide him. It is later moved aside and not destroyed,
  // which opens the line of sight again.
  wall->transform().SetPosition({0, 1.5f, 4});
  wall->AddComponent<BoxCollider>()->SetSize({6, 3, 0.5f});
  Run(1);
  wall->transform().SetPosition({40, 1.5f, 40});
  // Counted after the second in hiding, so shots fired before the wall took effect are not mixed
  // in.
  const int before = shots();
  Run(c.aimTime - 0.1);
  EXPECT_EQ(shots(), before) << "shot at once at a target seen again";
  Run(0.35);
  EXPECT_GT(shots(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoldierTakesAim,
                         testing::Values(AimCase{"SoldierQuick", false, 0.4f},
                                         AimCase{"SoldierSlow", false, 1.5f},
                                         AimCase{"SquadQuick", true, 0.4f}, AimCase{"SquadSlow", true, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A soldier that has long since settled, firing quickly at a player `metres` away, who may
// strafe across the line of fire (m/s, back and forth): the share of its shots that hit.
struct AccuracyCase {
  const char* name;
  float metres, spread, falloffRange, strafe;
  float least, most;  // the share of hits
};
class SoldierAccuracy : public EnemiesLevel, public testing::WithParamInterface<AccuracyCase> {};

TEST_P(SoldierAccuracy, FallsWithRangeAndMovement) {
  const AccuracyCase& c = GetParam();
  EnemiesTestPlayer* player = Player({0, 0, c.metres});
  EnemyAI* ai = Soldier("Grunt", {0, 0, 0}, [&](EnemyAI& a, EnemyDamage&) {
    a.spread = c.spread;
    a.fireRate = 0.1f;
    a.attackRange = 60;
    // Very fast turning and a facing limit of 180 degrees take turning out of the picture, and
    // zero aim and settle times take out the wait. What is left to cause a miss is spread, range
    // and the player's movement.
    a.turnSpeed = 3600;
    a.aiming.aimTime = 0;
    a.aiming.settleTime = 0;
    // Spread grows by the distance over this range: 12 m over 6 makes it 1 + 2 = 3 times as wide,
    // while 10000 adds next to nothing.
    a.aiming.falloffRange = c.falloffRange;
    a.aiming.facingDegrees = 180;
  });
  float x = 0, way = 1;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    if (c.strafe > 0) {
      // Moves the player a sixtieth of his speed each frame, about 8 cm at 5 m/s, and turns him
      // round once he is more than 3 m from the middle. A strafe of 0 leaves him where he was
      // placed.
      x += way * c.strafe / 60;
      if (std::fabs(x) > 3) way = -way;
      player->transform().SetPosition({x, 0, c.metres});
    }
    Run(1.0 / 60);
  }
  // A share of hits from a handful of shots would swing too much to compare with the bounds.
  ASSERT_GT(ai->shotsFired(), 100);
  const float share = static_cast<float>(player->hits.size()) / static_cast<float>(ai->shotsFired());
  EXPECT_GE(share, c.least);
  EXPECT_LE(share, c.most);
}

// A 2-degree cone at 12 m holds the chest most of the time; widened threefold by range it
// holds it a tenth as often. A perfect aim hits a standing player every time and a player
// running across mostly behind him.
const AccuracyCase kAccuracy[] = {
    {"TwelveMetresNoFalloff", 12, 2, 10000, 0, 0.75f, 1},
    {"TwelveMetresWidenedByRange", 12, 2, 6, 0, 0, 0.25f},
    {"PerfectAimStanding", 10, 0, 30, 0, 1, 1},
    {"PerfectAimStrafing", 10, 0, 30, 5, 0, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(Aim, SoldierAccuracy, testing::ValuesIn(kAccuracy),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpreadCase {
  const char* name;
  float distance;
  double sinceTaken;
  float times;  // the soldier's spread times this
};
class SoldierAimSpread : public testing::TestWithParam<SpreadCase> {};

TEST_P(SoldierAimSpread, WideAtFirstAndFarOff) {
  const SpreadCase& c = GetParam();
  SoldierAim::Tuning t;
  t.settleTime = 2;
  t.firstSpread = 3;
  t.falloffRange = 20;
  SoldierAim aim;
  // The target is taken at 10 s, and the rows give the time since then.
  aim.Take(10, {0, 0, 0});
  // Two factors multiply. The first falls evenly from 3 to 1 over the 2 s of settling and stays
  // there; the second is 1 + distance / 20. "FirstShotFarOff" is 3 x (1 + 40/20) = 9, so a spread
  // of 2 becomes 18.
  EXPECT_NEAR(aim.SpreadNow(2, c.distance, 10 + c.sinceTaken, t), 2 * c.times, 1e-4f);
}

const SpreadCase kSpreads[] = {
    {"FirstShotPointBlank", 0, 0, 3},       {"HalfSettled", 0, 1, 2},      {"Settled", 0, 5, 1},
    {"SettledAtTheFalloffRange", 20, 5, 2}, {"FirstShotFarOff", 40, 0, 9},
};
INSTANTIATE_TEST_SUITE_P(Aim, SoldierAimSpread, testing::ValuesIn(kSpreads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoldierAimTuning, NonsenseFromASceneGetsTheDefaults) {
  SoldierAim::Tuning t;
  t.aimTime = -1;
  t.falloffRange = 0;
  // Not-a-number fails every ordered comparison, so a plain check for values below zero would let
  // it through.
  t.trailTime = std::nanf("");
  // Sane repairs the tuning in place, field by field, and returns false when it had to change
  // something. A value that is not a number never equals anything, so the equality checks below
  // show it was really replaced.
  EXPECT_FALSE(SoldierAim::Sane(t));
  const SoldierAim::Tuning d;
  EXPECT_EQ(t.aimTime, d.aimTime);
  EXPECT_EQ(t.falloffRange, d.falloffRange);
  EXPECT_EQ(t.trailTime, d.trailTime);
  SoldierAim::Tuning fine;
  EXPECT_TRUE(SoldierAim::Sane(fine));
}

}  // namespace
