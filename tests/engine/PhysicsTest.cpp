/*
 * Checks physics through its public calls: rays and overlaps over a fixed scene, trigger hooks,
 * the motion of rigid bodies, and shutdown with bodies still in the world. Helpers create named
 * objects with one collider each, and many tests tell hits apart by those names. Several query
 * tests ask right after a change with no frame in between, which pins down that queries see the
 * current state. Trigger and body tests tie one frame to one fixed step, so counts and velocities
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Counts the trigger hooks its object receives.
class TriggerCounter : public Component {
  ENG_COMPONENT(TriggerCounter)
 public:
  int enters = 0, stays = 0, exits = 0;
  // Written by all three hooks, so it names the other object of the latest event, whichever kind
  // that was.
  std::string lastOther;
  void OnTriggerEnter(GameObject& other) override {
    ++enters;
    lastOther = other.name();
  }
  void OnTriggerStay(GameObject& other) override {
    ++stays;
    lastOther = other.name();
  }
  void OnTriggerExit(GameObject& other) override {
    ++exits;
    lastOther = other.name();
  }
};

ENG_DEFINE_COMPONENT(TriggerCounter, Component) {}

ApplicationOptions OneStepAFrame() {
  ApplicationOptions o;
  o.frameDelta = 0.02;  // the clock's fixed delta: every frame is exactly one fixed step
  return o;
}

GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer = 0) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(layer);
  o->transform().SetPosition(at);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

GameObject* Ball(const char* name, Vector3 at, float radius, int layer = 0) {
  GameObject* o = GameObject::Create(name);
  o->SetLayer(layer);
  o->transform().SetPosition(at);
  o->AddComponent<SphereCollider>()->SetRadius(radius);
  return o;
}

// A closed unit cube as triangles: a ray through it crosses two of them.
void MakeCubeMesh(MeshCollider& mesh) {
  std::vector<Vector3> v;
  // The bits of i choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is
  // therefore (0.5, -0.5, 0.5), and the index list below relies on this numbering.
  for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  // Two triangles a face, twelve in all. The first pair is the z = -0.5 face, split along the
  // diagonal from 0 to 3. By the right-hand rule 0, 1, 3 points to +z, into the cube, yet the ray
  // test expects -z there, so the reported normal must face the ray.
  std::vector<int> t = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  mesh.SetMesh(std::move(v), std::move(t));
}

// A little range: ground, a wall on layer 8, a ball on layer 9 behind it, a trigger in
// front of the wall, a mesh cube beyond the ball.
class RangeScene {
 public:
  // Seen from {0, 1, 0} toward +z, the near sides lie at 1.5 (Zone), 4.5 (Wall), 9 (Target) and
  // 14.5 (Cube). Distances in many tests below rest on these numbers, so moving one object here
  // changes several expectations.
  RangeScene() {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {0, 2, 5}, {4, 4, 1}, 8);
    Ball("Target", {0, 1, 10}, 1, 9);
    Box("Zone", {0, 1, 2}, {1, 1, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* cube = GameObject::Create("Cube");
    cube->transform().SetPosition({0, 1, 15});
    MakeCubeMesh(*cube->AddComponent<MeshCollider>());
    GameObject* post = GameObject::Create("Post");
    post->transform().SetPosition({5, 1, 0});
    // Left at its default size. The ray cases expect a radius of 0.5 and a total height of 2, so
    // they fail if those defaults change.
    post->AddComponent<CapsuleCollider>();
    // Four long along its own y, turned to lie along x: its near end is 3 from the middle.
    GameObject* beam = Box("Beam", {-5, 1, 0}, {1, 4, 1});
    beam->transform().SetRotation(math::AngleAxis(90, {0, 0, 1}));
  }
};

// In a row that expects a miss, distance and normal are not read and are just filled with zeros.
struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  int layerMask;
  TriggerHits triggers;
  const char* hits;  // null: a miss
  float distance;
  Vector3 normal;
};

class PhysicsRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRayTest, FindsTheNearestHitItMaySee) {
  const RayCase& c = GetParam();
  TestApp t;
  RangeScene scene;
  RaycastHit hit;
  bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.layerMask, c.triggers);
  ASSERT_EQ(found, c.hits != nullptr);
  // The overload without a hit record must give the same answer for the same arguments.
  EXPECT_EQ(found, Physics::Raycast(c.origin, c.direction, c.maxDistance, c.layerMask, c.triggers));
  // Leaving here on a miss also keeps the ZeroDirection row away from the normalize below, which
  // would divide by zero.
  if (!found) return;
  ASSERT_NE(hit.gameObject, nullptr);
  EXPECT_EQ(hit.gameObject->name(), c.hits);
  EXPECT_EQ(hit.collider->gameObject().name(), c.hits);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_TRUE(math::Near(hit.normal, c.normal, 1e-3f)) << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
  // Distance is in world units whatever the length of the direction: {0, 0, 7} still has to report
  // 4.5 to the Wall, not 4.5 / 7.
  Vector3 expected = c.origin + glm::normalize(c.direction) * c.distance;
  EXPECT_TRUE(math::Near(hit.point, expected, 1e-3f));
}

// A mask has one bit per layer. Clearing bit 8 hides the Wall, and clearing bit 9 as well hides
// the Target; the rest of the scene is on layer 0 and stays visible.
const int kNotWall = Physics::kAllLayers & ~(1 << 8);
const int kNotWallNorTarget = kNotWall & ~(1 << 9);

// FromInsideGoesOut starts in the middle of the Wall, which is not reported: the Target's near
// side at z = 9 is 4 away from z = 5. CapsuleRim comes down 0.3 beside the Post's axis onto the
// upper half-sphere, centred at y = 1.5. There sqrt(0.25 - 0.09) = 0.4 puts the hit at y = 1.9,
// which is 3.1 below the start, with normal (-0.3, 0.4) / 0.5. TooShort and JustLongEnough lie on
// either side of the Wall's 4.5, with lengths 4 and 4.6.
INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsRayTest,
    ::testing::ValuesIn(std::vector<RayCase>{
        {"Wall", {0, 1, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers, TriggerHits::Ignore, "Wall", 4.5f,
         {0, 0, -1}},
        {"UnnormalisedDirection", {0, 1, 0}, {0, 0, 7}, Physics::kInfinity, Physics::kAllLayers, TriggerHits::Ignore,
         "Wall", 4.5f, {0, 0, -1}},
        {"MaskSkipsTheWall", {0, 1, 0}, {0, 0, 1}, Physics::kInfinity, kNotWall, TriggerHits::Ignore, "Target", 9,
         {0, 0, -1}},
        {"MeshBehindBoth", {0, 1, 0}, {0, 0, 1}, 100, kNotWallNorTarget, TriggerHits::Ignore, "Cube", 14.5f,
         {0, 0, -1}},
        {"TriggerWhenAsked", {0, 1, 0}, {0, 0, 1}, 100, Physics::kAllLayers, TriggerHits::Collide, "Zone", 1.5f,
         {0, 0, -1}},
        {"Down", {3, 5, 3}, {0, -1, 0}, 10, Physics::kAllLayers, TriggerHits::Ignore, "Ground", 5, {0, 1, 0}},
        {"CapsuleSide", {0, 1, 0}, {1, 0, 0}, 100, Physics::kAllLayers, TriggerHits::Ignore, "Post", 4.5f,
         {-1, 0, 0}},
        {"CapsuleTop", {5, 5, 0}, {0, -1, 0}, 100, Physics::kAllLayers, TriggerHits::Ignore, "Post", 3, {0, 1, 0}},
        {"CapsuleRim", {4.7f, 5, 0}, {0, -1, 0}, 100, Physics::kAllLayers, TriggerHits::Ignore, "Post", 3.1f,
         {-0.6f, 0.8f, 0}},
        {"TurnedBox", {0, 1, 0}, {-1, 0, 0}, 100, Physics::kAllLayers, TriggerHits::Ignore, "Beam", 3, {1, 0, 0}},
        {"FromInsideGoesOut", {0, 1, 5}, {0, 0, 1}, 100, Physics::kAllLayers, TriggerHits::Ignore, "Target", 4,
         {0, 0, -1}},
        {"TooShort", {0, 1, 0}, {0, 0, 1}, 4, Physics::kAllLayers, TriggerHits::Ignore, nullptr, 0, {}},
        {"JustLongEnough", {0, 1, 0}, {0, 0, 1}, 4.6f, Physics::kAllLayers, TriggerHits::Ignore, "Wall", 4.5f,
         {0, 0, -1}},
        {"Sky", {0, 1, 0}, {0, 1, 0}, Physics::kInfinity, Physics::kAllLayers, TriggerHits::Ignore, nullptr, 0, {}},
        {"NoLayers", {0, 1, 0}, {0, 0, 1}, Physics::kInfinity, 0, TriggerHits::Collide, nullptr, 0, {}},
        {"ZeroDirection", {0, 1, 0}, {0, 0, 0}, Physics::kInfinity, Physics::kAllLayers, TriggerHits::Ignore, nullptr,
         0, {}},
    }),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(PhysicsQueryTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
  TestApp t;
  RangeScene scene;
  auto hits = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, Physics::kAllLayers, TriggerHits::Collide);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject->name());
  // The mesh cube is crossed through two faces but counts once, at its near face.
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Wall", "Target", "Cube"}));
  // An ASSERT, because hits[3] on the next line would read past the end of a shorter list.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[3].distance, 14.5f, 1e-3f);
  // No trigger argument here: the Zone is in range and its layer is in the mask, so its absence
  // shows that triggers are ignored by default. The length of 9.5 takes in the Target at 9 and
  // stops before the Cube.
  auto shorter = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 9.5f, kNotWall);
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_EQ(shorter[0].gameObject->name(), "Target");
}

TEST(PhysicsQueryTest, SeesCollidersAddedAndMovedInTheSameFrame) {
  TestApp t;
  RangeScene scene;
  // A frame runs first, so the world already exists in full when the new box arrives; from here on
  // no frame separates a change from its query.
  t.Frames(1);
  GameObject* late = Box("Late", {0, 1, 3}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject, late);
  late->transform().SetPosition({0, 1, 1});
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  late->GetComponent<BoxCollider>()->SetSize({1, 1, 1.5f});
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  // The centre is at z = 1 and the depth is now 1.5, so the near face is at 1 - 0.75 = 0.25.
  EXPECT_NEAR(hit.distance, 0.25f, 1e-3f);
  // A moved parent moves its child's collider too.
  GameObject* holder = GameObject::Create("Holder");
  late->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({0, 0, 3});
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.25f, 1e-3f);  // child kept its world place, then rode 3 on
}

struct GoneCase {
  const char* name;
  void (*takeAway)(GameObject*);
};

class PhysicsGoneTest : public ::testing::TestWithParam<GoneCase> {};

TEST_P(PhysicsGoneTest, ColliderVanishesFromTheNextQuery) {
  TestApp t;
  RangeScene scene;
  GameObject* wall = GameObject::Find("Wall");
  GetParam().takeAway(wall);
  // Destroy takes effect during the frame, not at the call, so the shared test body runs one for
  // every way of removal.
  t.Frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Target");
  // The ball sits at the Wall's centre, and nothing else in the scene comes within 0.6 of it, so a
  // leftover Wall would be the one result.
  EXPECT_EQ(Physics::OverlapSphere({0, 2, 5}, 0.6f).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsGoneTest,
    ::testing::ValuesIn(std::vector<GoneCase>{
        {"Destroyed", [](GameObject* o) { GameObject::Destroy(o); }},
        {"SwitchedOff", [](GameObject* o) { o->SetActive(false); }},
        {"ColliderDisabled", [](GameObject* o) { o->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"ColliderDestroyed", [](GameObject* o) { GameObject::Destroy(o->GetComponent<BoxCollider>()); }},
    }),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

TEST(PhysicsQueryTest, SwitchedOffColliderIsGoneAtOnceAndBackWhenSwitchedOn) {
  TestApp t;
  RangeScene scene;
  GameObject* wall = GameObject::Find("Wall");
  wall->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Target");
  wall->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name(), "Wall");
}

TEST(PhysicsQueryTest, ObjectsMadeInactiveNeverEnterTheWorld) {
  TestApp t;
  size_t before = PhysicsWorld::Current()->bodyCount();
  GameObject* o = GameObject::Create("Crate");
  // Switched off before the collider is added, so the collider starts its life on an inactive
  // object and must not register a body until the object is switched on.
  o->SetActive(false);
  o->AddComponent<BoxCollider>();
  t.Frames(1);
  EXPECT_EQ(PhysicsWorld::Current()->bodyCount(), before);
  o->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(PhysicsWorld::Current()->bodyCount(), before + 1);
}

TEST(PhysicsQueryTest, OverlapSphereFindsWhatReachesIntoTheBall) {
  TestApp t;
  Ball("Near", {1, 0, 0}, 0.5f);
  Box("Edge", {0, 0, 2.2f}, {1, 1, 1}, 8);  // near face at 1.7, inside a radius of 2
  Ball("Far", {5, 0, 0}, 0.5f);
  GameObject* zone = Box("Zone", {0, 0, -1}, {1, 1, 1});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* capsule = GameObject::Create("Capsule");
  capsule->transform().SetPosition({0, 3, 0});  // lowest point at 2, just out of reach
  capsule->AddComponent<CapsuleCollider>();
  // Sorted so that the comparisons don't depend on the order in which the overlap reports its
  // colliders.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.9f)), (std::vector<std::string>{"Edge", "Near"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.9f, 1 << 8)), (std::vector<std::string>{"Edge"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.9f, Physics::kAllLayers, TriggerHits::Collide)),
            (std::vector<std::string>{"Edge", "Near", "Zone"}));
  // Raising the centre by 0.5 brings the Capsule's lowest point from 2 to 1.5 away, inside 1.9.
  // Edge and Near stay within reach, and Far, whose surface is at x = 4.5, stays out.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 1.9f)), (std::vector<std::string>{"Capsule", "Edge", "Near"}));
}

// A trigger zone and a kinematic mover the test carries in and out, one fixed step a frame.
class PhysicsTriggerTest : public ::testing::Test {
 protected:
  PhysicsTriggerTest() : t(OneStepAFrame()) {
    // The zone has no Rigidbody and spans -1 to 1 on each axis. The mover starts far outside at x
    // = 10 and is kinematic, so it moves just where the test puts it.
    zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zoneHooks = zone->AddComponent<TriggerCounter>();
    mover = Ball("Mover", {10, 0, 0}, 0.5f);
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    moverHooks = mover->AddComponent<TriggerCounter>();
  }
  // Both sides of a pair must have the same counts. The caller passes its own line because a
  // failure would otherwise point into this helper.
  void Expect(int enters, int stays, int exits, int line) {
    for (TriggerCounter* c : {zoneHooks, moverHooks}) {
      EXPECT_EQ(c->enters, enters) << "line " << line << " " << c->gameObject().name();
      EXPECT_EQ(c->stays, stays) << "line " << line << " " << c->gameObject().name();
      EXPECT_EQ(c->exits, exits) << "line " << line << " " << c->gameObject().name();
    }
  }
  TestApp t;
  GameObject *zone, *mover;
  TriggerCounter *zoneHooks, *moverHooks;
};

TEST_F(PhysicsTriggerTest, EnterThenStayEachStepThenExit) {
  t.Frames(2);
  Expect(0, 0, 0, __LINE__);
  mover->transform().SetPosition({0.5f, 0, 0});
  t.Frames(1);
  // The step that finds a new overlap gives an enter and no stay; stays begin with the step after
  // it.
  Expect(1, 0, 0, __LINE__);
  EXPECT_EQ(zoneHooks->lastOther, "Mover");
  EXPECT_EQ(moverHooks->lastOther, "Zone");
  t.Frames(3);
  Expect(1, 3, 0, __LINE__);
  mover->transform().SetPosition({10, 0, 0});
  t.Frames(1);
  // Likewise the step that finds the pair apart gives an exit and no further stay.
  Expect(1, 3, 1, __LINE__);
  t.Frames(3);
  Expect(1, 3, 1, __LINE__);
}

TEST_F(PhysicsTriggerTest, TwoStaticCollidersNeverTrigger) {
  // Lies wholly inside the zone, but neither object has a Rigidbody, and a pair needs at least one
  // to trigger.
  GameObject* post = Box("Post", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  post->AddComponent<TriggerCounter>();
  t.Frames(3);
  EXPECT_EQ(post->GetComponent<TriggerCounter>()->enters, 0);
  EXPECT_EQ(zoneHooks->enters, 0);
}

TEST_F(PhysicsTriggerTest, ExitReachesTheOtherSideWhenOneIsDestroyed) {
  mover->transform().SetPosition({0.5f, 0, 0});
  t.Frames(2);
  ASSERT_EQ(zoneHooks->enters, 1);
  ASSERT_EQ(zoneHooks->stays, 1);
  // From here the test reads the zone's counters alone: mover and moverHooks point to things that
  // are going away. The exit must still be able to give the name of the destroyed object.
  GameObject::Destroy(mover);
  t.Frames(1);
  EXPECT_EQ(zoneHooks->exits, 1);
  EXPECT_EQ(zoneHooks->lastOther, "Mover");
  t.Frames(3);
  EXPECT_EQ(zoneHooks->exits, 1);
  EXPECT_EQ(zoneHooks->stays, 2);  // the stay of the frame the destroy was asked in
}

TEST_F(PhysicsTriggerTest, ExitWhenTheZoneIsSwitchedOffAndEnterWhenBack) {
  mover->transform().SetPosition({0.5f, 0, 0});
  t.Frames(2);
  zone->SetActive(false);
  // Checked with no frame in between: the exit is delivered from within SetActive. The two frames
  // that follow make sure that it is not sent a second time.
  EXPECT_EQ(moverHooks->exits, 1);
  EXPECT_EQ(zoneHooks->exits, 0);  // switched off: it hears nothing
  t.Frames(2);
  EXPECT_EQ(moverHooks->exits, 1);
  zone->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(moverHooks->enters, 2);
}

TEST_F(PhysicsTriggerTest, IgnoredLayersDoNotTrigger) {
  zone->SetLayer(3);
  mover->SetLayer(4);
  Physics::IgnoreLayerCollision(3, 4);
  // Asked with the layers swapped, since the rule holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  mover->transform().SetPosition({0.5f, 0, 0});
  t.Frames(2);
  Expect(0, 0, 0, __LINE__);
  // Taking the rule back while they overlap: they meet at the next step.
  Physics::IgnoreLayerCollision(3, 4, false);
  t.Frames(1);
  Expect(1, 0, 0, __LINE__);
  // Ignoring the layers in the middle of a contact ends it with a normal exit at the next step.
  Physics::IgnoreLayerCollision(4, 3, true);
  t.Frames(1);
  Expect(1, 0, 1, __LINE__);
}

class PhysicsBodyTest : public ::testing::Test {
 protected:
  PhysicsBodyTest() : t(OneStepAFrame()) { Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
  Rigidbody* Drop(const char* name, Vector3 at) {
    GameObject* o = Ball(name, at, 0.5f);
    return o->AddComponent<Rigidbody>();
  }
  TestApp t;
};

TEST_F(PhysicsBodyTest, FallingBallLandsOnTheFloorAndRests) {
  Rigidbody* rb = Drop("Ball", {0, 5, 0});
  t.Advance(0.5);
  // For scale, half a second of free fall at 9.81 drops about 1.2 units and reaches about 4.9
  // units a second; both bounds are looser than that.
  float falling = rb->transform().position().y;
  EXPECT_LT(falling, 4.0f);
  EXPECT_LT(rb->velocity().y, -3.0f);
  t.Advance(4);
  // The ball's position is its centre, so at rest it lies one radius above the floor.
  EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
  EXPECT_TRUE(rb->IsSleeping());
}

struct StillCase {
  const char* name;
  bool kinematic, gravity;
};

class PhysicsStillTest : public PhysicsBodyTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(PhysicsStillTest, BodyHangsWhereItWasPut) {
  Rigidbody* rb = Drop("Ball", {0, 5, 0});
  rb->SetKinematic(GetParam().kinematic);
  rb->SetUseGravity(GetParam().gravity);
  t.Advance(1);
  EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PhysicsStillTest,
                         ::testing::ValuesIn(std::vector<StillCase>{{"Kinematic", true, true},
                                                                    {"KinematicWithoutGravity", true, false},
                                                                    {"WithoutGravity", false, false}}),
                         [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, KinematicBodyPushesAndIsNotPushed) {
  Rigidbody* ball = Drop("Ball", {0, 0.5f, 0});
  t.Advance(1);
  GameObject* paddle = Box("Paddle", {-2, 0.5f, 0}, {1, 1, 1});
  paddle->AddComponent<Rigidbody>()->SetKinematic(true);
  // The paddle goes from x = -2 to -2 + 0.1 * 24 = 0.4. Its front face, half a unit ahead, reaches
  // the ball's near side at x = -0.5 when i = 10, and from then on the ball has to give way. The
  // paddle must end exactly where it was put.
  for (int i = 0; i < 25; ++i) {
    paddle->transform().SetPosition({-2 + 0.1f * static_cast<float>(i), 0.5f, 0});
    t.Frames(1);
  }
  EXPECT_GT(ball->transform().position().x, 0.2f);
  EXPECT_NEAR(paddle->transform().position().x, 0.4f, 1e-4f);
}

TEST_F(PhysicsBodyTest, ImpulseForceAndDragChangeVelocity) {
  Rigidbody* rb = Drop("Ball", {0, 5, 0});
  // With gravity off, the velocity changes come just from the calls below.
  rb->SetUseGravity(false);
  rb->SetMass(2);
  rb->AddImpulse({4, 0, 0});
  t.Frames(1);
  // An impulse acts at once through the mass: 4 / 2 = 2. The mass is therefore set before the
  // impulse is given.
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
  rb->AddForce({100, 0, 0});  // over one step of 0.02 s: 2 N·s on 2 kg
  t.Frames(1);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-3f);
  rb->SetVelocity({0, 0, 5});
  t.Frames(1);
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);
  // SetVelocity replaces the whole vector. The zero here also shows that the earlier force lasted
  // for a single step; if it were still acting, x would have gained 1.
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
  rb->SetDrag(10);
  t.Frames(1);
  EXPECT_NEAR(rb->velocity().z, 4.0f, 1e-3f);  // 1 - 10 * 0.02 of it
}

// Physics writes a falling body's pose back each step; a script's move right after must
// still count as a move, not be taken for physics' own write.
TEST_F(PhysicsBodyTest, ScriptMoveRightAfterAStepIsNotLost) {
  Rigidbody* rb = Drop("Ball", {0, 5, 0});
  t.Frames(10);
  rb->transform().SetPosition({0, 10, 0});
  t.Frames(1);
  // One step of falling costs a few hundredths at this speed. Had the move been lost, the ball
  // would still be below 5.
  EXPECT_GT(rb->transform().position().y, 9.9f);
}

TEST_F(PhysicsBodyTest, IgnoredLayersFallThroughEachOther) {
  Rigidbody* through = Drop("Through", {0, 3, 0});
  Rigidbody* lands = Drop("Lands", {3, 3, 0});
  through->gameObject().SetLayer(5);
  Physics::IgnoreLayerCollision(5, 0);
  t.Advance(2);
  EXPECT_LT(through->transform().position().y, -3.0f);
  EXPECT_NEAR(lands->transform().position().y, 0.5f, 0.03f);
  // Rays still see both layers: the matrix is about bodies meeting.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsBodyTest, TakingTheRigidbodyAwayLeavesAStaticCollider) {
  Rigidbody* rb = Drop("Ball", {0, 5, 0});
  // Taken while rb is still alive; after the destroy below the object can't be reached through it.
  GameObject* ball = &rb->gameObject();
  t.Advance(0.2);
  GameObject::Destroy(rb);
  t.Frames(1);
  // Read after the frame in which the Rigidbody goes. The ball was falling until then, and from
  // here its height must not change at all, though its collider still answers rays.
  const float y = ball->transform().position().y;
  t.Advance(1);
  EXPECT_FLOAT_EQ(ball->transform().position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, ball);
}

TEST_F(PhysicsBodyTest, BadSizesGetALineAndAUsableShape) {
  // The negative height counts by its size: half of 2 above y = 3 puts the top at 4, which is 6
  // below the ray's start. The zero depth must still give a shape that a ray can hit, and the log
  // line has to name both the object and the field.
  GameObject* o = Box("Flat", {5, 3, 5}, {1, -2, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, o);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);  // height 2 from |-2|
  EXPECT_TRUE(t.Logged({"Flat", "size.z"}));
  MeshCollider* mesh = GameObject::Create("Broken")->AddComponent<MeshCollider>();
  // Two vertices allow the indices 0 and 1, so 7 is out of range and must be reported.
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
  t.Frames(1);
  EXPECT_TRUE(t.Logged({"Broken", "index 7"}));
}

// Bodies, triggers in contact and rigid bodies all alive when the run ends: the sanitizer
// build checks that Bullet's objects go in its order.
TEST(PhysicsTeardownTest, RunEndsWithBodiesInTheWorld) {
  {
    TestApp t(OneStepAFrame());
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    for (int i = 0; i < 10; ++i) {
      // Balls 0.8 wide, one unit apart, so they start without touching. Those at y = 1, 2 and 3
      // are already in the zone, which spans 0.5 to 3.5, so contacts exist when the app goes down.
      GameObject* o = Ball("Ball", {0, 1.0f + static_cast<float>(i), 0}, 0.4f);
      o->AddComponent<Rigidbody>();
    }
    GameObject* zone = Box("Zone", {0, 2, 0}, {3, 3, 3});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<TriggerCounter>();
    GameObject* cube = GameObject::Create("Cube");
    MakeCubeMesh(*cube->AddComponent<MeshCollider>());
    // Moved off to x = 4 so that the mesh stays clear of the falling balls.
    cube->GetComponent<MeshCollider>()->SetCenter({4, 0, 0});
    t.Frames(20);
    EXPECT_GT(zone->GetComponent<TriggerCounter>()->enters, 0);
  }
  // A second app in the same process must start with an empty world; a floor left over from the
  // first would show in the count and stop the ray.
  TestApp again;
  EXPECT_EQ(PhysicsWorld::Current()->bodyCount(), 0u);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

}  // namespace
