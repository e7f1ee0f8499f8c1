#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshExclude.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// A rectangle of the ground, seen from above, that an agent's centre must never enter.
struct Footprint {
  float x0, x1, z0, z1;
  bool Contains(const Vector3& p) const { return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1; }
};

GameObject* Floor(const char* name, Vector3 center, float sx, float sz) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(center);
  auto* s = o->AddComponent<NavMeshSource>();
  s->shape = NavMeshSource::Shape::Quad;
  s->size = {sx, 0, sz};
  return o;
}

GameObject* Box(const char* name, Vector3 center, Vector3 size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(center);
  auto* s = o->AddComponent<NavMeshSource>();
  s->shape = NavMeshSource::Shape::Box;
  s->size = size;
  return o;
}

NavMeshAgent* Agent(const char* name, Vector3 at) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  return o->AddComponent<NavMeshAgent>();
}

Vector3 Pos(const NavMeshAgent* a) { return a->transform().position(); }
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 20 m square floor, as a test level's ground.
void OpenFloor() { Floor("Floor", {0, 0, 0}, 20, 20); }

// Runs frames until the agent arrives or `seconds` of game time pass; calls `each` after
// every frame. Returns the seconds it took, or infinity.
template <class Fn>
double RunUntilArrived(TestApp& test, NavMeshAgent* a, double seconds, Fn&& each) {
  const double start = test.app().clock().time();
  while (test.app().clock().time() - start < seconds) {
    test.Frames(1);
    each();
    if (a->arrived()) return test.app().clock().time() - start;
  }
  return std::numeric_limits<double>::infinity();
}
double RunUntilArrived(TestApp& test, NavMeshAgent* a, double seconds) {
  return RunUntilArrived(test, a, seconds, [] {});
}

// ---- Paths around obstacles --------------------------------------------------------------

struct ObstacleCase {
  const char* name;
  void (*build)();
  Footprint blocked;
};

// A wall 12 m long across the way, standing on the floor.
void WallAcross() {
  OpenFloor();
  Box("Wall", {0, 1, 0}, {1, 2, 12});
}
// The same shape cut out of the floor: four floor pieces round a 2 x 12 m hole.
void HoleAcross() {
  Floor("West", {-5.5f, 0, 0}, 9, 20);
  Floor("East", {5.5f, 0, 0}, 9, 20);
  Floor("North", {0, 0, 8}, 2, 4);
  Floor("South", {0, 0, -8}, 2, 4);
}

// The same wall, and a floor, made only of the physics room's box colliders, as a level's
// scenery is: a thin slab for the ground, the wall turned a quarter and scaled.
GameObject* ColliderBox(const char* name, Vector3 at, Vector3 size) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}
void ColliderWallAcross() {
  ColliderBox("Ground", {0, -0.05f, 0}, {20, 0.1f, 20});
  GameObject* wall = ColliderBox("Wall", {0, 1, 0}, {6, 1, 0.5f});
  wall->transform().SetEulerAngles({0, 90, 0});
  wall->transform().SetLocalScale({2, 2, 2});
  // Neither a trigger nor a body physics throws about makes a hole in the floor.
  ColliderBox("Zone", {-3, 1, 3}, {2, 2, 2})->GetComponent<BoxCollider>()->SetTrigger(true);
  ColliderBox("Crate", {3, 0.5f, -3}, {1, 1, 1})->AddComponent<Rigidbody>();
}

const ObstacleCase kObstacles[] = {
    {"WallBox", WallAcross, {-0.5f, 0.5f, -6, 6}},
    {"HoleInFloor", HoleAcross, {-1, 1, -6, 6}},
    {"ColliderWall", ColliderWallAcross, {-0.5f, 0.5f, -6, 6}},
};

class NavObstacleTest : public testing::TestWithParam<ObstacleCase> {};

TEST_P(NavObstacleTest, WalksRoundAndArrivesWithoutCrossing) {
  TestApp test;
  GetParam().build();
  NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  ASSERT_NE(Application::Find<NavModule>()->mesh(), nullptr);
  const Footprint f = GetParam().blocked;
  bool entered = false;
  float walked = 0;
  Vector3 last = Pos(a);
  const double took = RunUntilArrived(test, a, 30, [&] {
    entered |= f.Contains(Pos(a));
    walked += Flat(Pos(a), last);
    last = Pos(a);
  });
  EXPECT_LT(took, 30) << "never arrived; stands at x " << Pos(a).x << " z " << Pos(a).z;
  EXPECT_FALSE(entered);
  EXPECT_LT(Flat(Pos(a), {5, 0, 0}), 0.3f);
  // Round the end of a 12 m obstacle is much longer than the 10 m straight through it.
  EXPECT_GT(walked, 14);
}

TEST_P(NavObstacleTest, PathQueryGoesRoundTheObstacle) {
  TestApp test;
  GetParam().build();
  const NavMesh* mesh = Application::Find<NavModule>()->mesh();
  ASSERT_NE(mesh, nullptr);
  const NavPath path = mesh->FindPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  EXPECT_GT(path.Length(), 14);
  // Every leg is a straight line: sample it for the blocked footprint.
  const Footprint f = GetParam().blocked;
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 20; ++k)
      EXPECT_FALSE(f.Contains(math::Lerp(path.corners[i - 1], path.corners[i], k / 20.0f))) << "leg " << i;
}

INSTANTIATE_TEST_SUITE_P(Obstacles, NavObstacleTest, testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Tiles -------------------------------------------------------------------------------

// Tiles of 16 cells (4.8 m) put three seams across the way each way and cut the obstacle
// into pieces on several tiles: the path must go round it as it does on a mesh of one tile,
// and an agent walk it to the end.
class NavTileSeamTest : public testing::TestWithParam<ObstacleCase> {};

TEST_P(NavTileSeamTest, PathAndWalkAcrossSeamsGoRoundAsOnOneTile) {
  TestApp test;
  GetParam().build();
  NavModule* nav = Application::Find<NavModule>();
  nav->settings().tileCells = 1024;
  nav->Rebuild();
  ASSERT_NE(nav->mesh(), nullptr);
  const NavPath whole = nav->mesh()->FindPath({-5, 0, 0}, {5, 0, 0});
  nav->settings().tileCells = 16;
  nav->Rebuild();
  ASSERT_NE(nav->mesh(), nullptr);
  const NavPath tiled = nav->mesh()->FindPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(whole.status, NavPath::Status::Complete);
  ASSERT_EQ(tiled.status, NavPath::Status::Complete);
  EXPECT_NEAR(tiled.Length(), whole.Length(), 0.5f);
  const Footprint f = GetParam().blocked;
  for (size_t i = 1; i < tiled.corners.size(); ++i)
    for (int k = 0; k <= 20; ++k)
      EXPECT_FALSE(f.Contains(math::Lerp(tiled.corners[i - 1], tiled.corners[i], k / 20.0f))) << "leg " << i;

  NavMeshAgent* a = Agent("Walker", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  bool entered = false;
  const double took = RunUntilArrived(test, a, 30, [&] { entered |= f.Contains(Pos(a)); });
  EXPECT_LT(took, 30) << "never arrived; stands at x " << Pos(a).x << " z " << Pos(a).z;
  EXPECT_FALSE(entered);
  EXPECT_LT(Flat(Pos(a), {5, 0, 0}), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, NavTileSeamTest, testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// Two floors 60 m apart leave a row of tiles with nothing in them between: a goal there is
// off the mesh, one on the far floor has no way to it, and neither hangs or moves the agent.
TEST(NavTileSeamTest, GoalInTheEmptyTilesOrOnAnIslandGivesNoWay) {
  TestApp test;
  OpenFloor();
  Floor("Island", {70, 0, 0}, 20, 20);
  NavModule* nav = Application::Find<NavModule>();
  nav->settings().tileCells = 32;
  const NavMesh* mesh = nav->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {35, 0, 0}).found());
  const NavPath toIsland = mesh->FindPath({0, 0, 0}, {70, 0, 0});
  EXPECT_NE(toIsland.status, NavPath::Status::Complete);
  if (toIsland.found()) {
    EXPECT_LT(toIsland.corners.back().x, 10.01f);
  }
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  EXPECT_FALSE(a->SetDestination({35, 0, 0}));
  EXPECT_FALSE(a->hasPath());
  test.Advance(2);
  EXPECT_LT(Flat(Pos(a), {0, 0, 0}), 0.01f);
}

// ---- The area a mesh is cut for --------------------------------------------------------

// A 100 m floor with the mesh cut only for the middle 30 m: paths inside it are found, a
// goal just past its edge snaps back inside, one far out reports no path, and an agent
// sent there stays put; none of it hangs.
TEST(NavAreaTest, OnlyTheAreaIsCutAndGoalsPastItSnapOrHaveNoPath) {
  TestApp test;
  Floor("Floor", {0, 0, 0}, 100, 100);
  GameObject* o = GameObject::Create("Area");
  o->transform().SetPosition({5, 0, 0});
  auto* area = o->AddComponent<NavMeshArea>();
  area->size = {30, 0, 30};
  area->cellSize = 0.5f;
  NavModule* nav = Application::Find<NavModule>();
  const NavMesh* mesh = nav->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FLOAT_EQ(mesh->settings().cellSize, 0.5f);
  EXPECT_EQ(mesh->FindPath({-8, 0, -12}, {18, 0, 12}).status, NavPath::Status::Complete);
  Vector3 on;
  ASSERT_TRUE(mesh->Snap({22, 0, 0}, on));
  EXPECT_LE(on.x, 20.01f);
  EXPECT_GT(on.x, 18.5f);
  EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {40, 0, 0}).found());
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  EXPECT_FALSE(a->SetDestination({-40, 0, 0}));
  test.Advance(2);
  EXPECT_LT(Flat(Pos(a), {0, 0, 0}), 0.01f);
  // Switching the area off cuts the whole floor.
  o->SetActive(false);
  ASSERT_NE(nav->mesh(), nullptr);
  EXPECT_EQ(nav->mesh()->FindPath({0, 0, 0}, {40, 0, 0}).status, NavPath::Status::Complete);
}

TEST(NavAreaTest, AreaMissingTheGeometryGivesNoMeshAndSaysWhy) {
  TestApp test;
  OpenFloor();
  GameObject* o = GameObject::Create("Area");
  o->transform().SetPosition({200, 0, 0});
  o->AddComponent<NavMeshArea>()->size = {20, 0, 20};
  EXPECT_EQ(Application::Find<NavModule>()->mesh(), nullptr);
  EXPECT_TRUE(test.Logged({"no walkable geometry inside the area"}));
}

// ---- Which colliders the mesh is cut round -----------------------------------------------

struct BlockerCase {
  const char* name;
  void (*dress)(GameObject& blocker);
  bool blocks;
};

const BlockerCase kBlockers[] = {
    {"Solid", [](GameObject&) {}, true},
    {"KinematicBody", [](GameObject& o) { o.AddComponent<Rigidbody>()->SetKinematic(true); }, true},
    {"Trigger", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetTrigger(true); }, false},
    {"MovingBody", [](GameObject& o) { o.AddComponent<Rigidbody>()->SetUseGravity(false); }, false},
    {"DisabledCollider", [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }, false},
    {"InactiveObject", [](GameObject& o) { o.SetActive(false); }, false},
    {"CarriedByAnAgent", [](GameObject& o) { o.AddComponent<NavMeshAgent>(); }, false},
    {"MovingScenery", [](GameObject& o) { o.AddComponent<NavMeshExclude>(); }, false},
};

class NavColliderTest : public testing::TestWithParam<BlockerCase> {};

TEST_P(NavColliderTest, OnlyStaticSolidCollidersBlockThePath) {
  TestApp test;
  ColliderBox("Ground", {0, -0.05f, 0}, {20, 0.1f, 20});
  GameObject* blocker = ColliderBox("Blocker", {0, 1, 0}, {2, 2, 12});
  GetParam().dress(*blocker);
  NavModule* nav = Application::Find<NavModule>();
  nav->Rebuild();
  ASSERT_NE(nav->mesh(), nullptr);
  const NavPath path = nav->mesh()->FindPath({-4, 0, 0}, {4, 0, 0});
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  if (GetParam().blocks)
    EXPECT_GT(path.Length(), 12);
  else
    EXPECT_NEAR(path.Length(), 8, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Blockers, NavColliderTest, testing::ValuesIn(kBlockers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavColliderTest, ASceneLoadedLaterIsCutIntoTheMesh) {
  TestApp test;
  NavModule* nav = Application::Find<NavModule>();
  test.Frames(1);
  EXPECT_EQ(nav->mesh(), nullptr);
  const std::string path = test.dataDir() + "/Yard.json";
  std::ofstream(path) << R"({"objects": [{"name": "Ground", "position": [0, -0.05, 0],
      "components": [{"type": "BoxCollider", "size": [20, 0.1, 20]}]}]})";
  ASSERT_NE(SceneManager::LoadNowFromFile(path), nullptr);
  test.Frames(1);
  ASSERT_NE(nav->mesh(), nullptr);
  Vector3 on;
  EXPECT_TRUE(nav->mesh()->Snap({5, 0, 5}, on));
  EXPECT_NEAR(on.y, 0, 0.3f);
}

// ---- Stopping distance, with and without a mesh ----------------------------------------

struct StoppingCase {
  const char* name;
  bool withMesh;
  float stoppingDistance;
};

const StoppingCase kStopping[] = {
    {"MeshNoStop", true, 0},       {"MeshOneMetre", true, 1},         {"MeshFarOff", true, 3},
    {"StraightNoStop", false, 0},  {"StraightOneMetre", false, 1},    {"StraightFarOff", false, 3},
};

class NavStoppingTest : public testing::TestWithParam<StoppingCase> {};

TEST_P(NavStoppingTest, ArrivesAtTheStoppingDistanceAndNoCloser) {
  TestApp test;
  if (GetParam().withMesh) OpenFloor();
  NavMeshAgent* a = Agent("Walker", {-6, 0, 0});
  a->SetStoppingDistance(GetParam().stoppingDistance);
  const Vector3 goal{6, 0, 0};
  ASSERT_TRUE(a->SetDestination(goal));
  float closest = 1e9f;
  const double took = RunUntilArrived(test, a, 20, [&] { closest = std::min(closest, Flat(Pos(a), goal)); });
  ASSERT_LT(took, 20);
  const float stop = GetParam().stoppingDistance;
  EXPECT_NEAR(Flat(Pos(a), goal), stop, 0.15f);
  EXPECT_LE(a->remainingDistance(), stop + 0.15f);
  // After arriving it brakes; it may not coast on toward the goal.
  test.Advance(2);
  closest = std::min(closest, Flat(Pos(a), goal));
  EXPECT_GT(closest, stop - 0.3f);
  EXPECT_TRUE(a->arrived());
  EXPECT_FALSE(a->hasPath());
}

INSTANTIATE_TEST_SUITE_P(Stopping, NavStoppingTest, testing::ValuesIn(kStopping),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Stop and resume ---------------------------------------------------------------------

class NavStopResumeTest : public testing::TestWithParam<bool> {};

TEST_P(NavStopResumeTest, StopHoldsTheAgentAndResumeWalksOn) {
  TestApp test;
  if (GetParam()) OpenFloor();
  NavMeshAgent* a = Agent("Walker", {-8, 0, 0});
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  test.Advance(1);
  ASSERT_GT(Pos(a).x, -7.5f);
  a->Stop();
  EXPECT_TRUE(a->isStopped());
  const float stoppedAt = Pos(a).x;
  test.Advance(1.5);
  const float heldAt = Pos(a).x;
  // Braking from 3.5 m/s at 8 m/s² takes under a metre.
  EXPECT_LT(heldAt - stoppedAt, 1.0f);
  test.Advance(1.5);
  EXPECT_NEAR(Pos(a).x, heldAt, 0.01f);
  EXPECT_FALSE(a->arrived());
  EXPECT_TRUE(a->hasPath());
  a->Resume();
  EXPECT_FALSE(a->isStopped());
  EXPECT_LT(RunUntilArrived(test, a, 20), 20);
  EXPECT_LT(Flat(Pos(a), {8, 0, 0}), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(StopResume, NavStopResumeTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "OnMesh" : "Straight"; });

// ---- Crowd avoidance ---------------------------------------------------------------------

TEST(NavCrowdTest, TwoAgentsHeadOnPassWithoutOverlapping) {
  TestApp test;
  OpenFloor();
  NavMeshAgent* a = Agent("West", {-6, 0, 0});
  NavMeshAgent* b = Agent("East", {6, 0, 0});
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  ASSERT_TRUE(b->SetDestination({-6, 0, 0}));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 15 && !(a->arrived() && b->arrived()); ++i) {
    test.Frames(1);
    closest = std::min(closest, Flat(Pos(a), Pos(b)));
  }
  EXPECT_TRUE(a->arrived());
  EXPECT_TRUE(b->arrived());
  // Radii of 0.5 m each: touching is 1 m apart; a little squeeze is fine, passing through is not.
  EXPECT_GT(closest, 0.8f);
}

// The crowd updated every second or third fixed step, agents walking on along their last
// velocity in between, still keeps two agents head on apart and brings both to their goals,
// and a walker still goes round a wall rather than through it.
class NavCrowdIntervalTest : public testing::TestWithParam<int> {};

TEST_P(NavCrowdIntervalTest, HeadOnAgentsPassAndAWalkerGoesRoundTheWall) {
  TestApp test;
  WallAcross();
  Application::Find<NavModule>()->crowdInterval = GetParam();
  NavMeshAgent* a = Agent("West", {-6, 0, 8});
  NavMeshAgent* b = Agent("East", {6, 0, 8});
  NavMeshAgent* c = Agent("Walker", {-5, 0, 0});
  ASSERT_TRUE(a->SetDestination({6, 0, 8}));
  ASSERT_TRUE(b->SetDestination({-6, 0, 8}));
  ASSERT_TRUE(c->SetDestination({5, 0, 0}));
  const Footprint wall{-0.5f, 0.5f, -6, 6};
  float closest = 1e9f;
  bool entered = false;
  for (int i = 0; i < 60 * 20 && !(a->arrived() && b->arrived() && c->arrived()); ++i) {
    test.Frames(1);
    closest = std::min(closest, Flat(Pos(a), Pos(b)));
    entered |= wall.Contains(Pos(c));
  }
  EXPECT_TRUE(a->arrived());
  EXPECT_TRUE(b->arrived());
  EXPECT_TRUE(c->arrived());
  EXPECT_GT(closest, 0.8f);
  EXPECT_FALSE(entered);
  EXPECT_LT(Flat(Pos(c), {5, 0, 0}), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Intervals, NavCrowdIntervalTest, testing::Values(1, 2, 3));

// ---- Off the mesh ------------------------------------------------------------------------

TEST(NavOffMeshTest, DestinationPastTheEdgeSnapsOntoTheMesh) {
  TestApp test;
  OpenFloor();
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  ASSERT_TRUE(a->SetDestination({12, 0, 0}));
  // The floor ends at x = 10 and is eroded by the agent radius.
  EXPECT_NEAR(a->destination().x, 9.5f, 0.35f);
  // Avoidance keeps the agent's centre off the edge the goal lies on: it arrives within its
  // radius of it rather than walking on the spot for ever.
  EXPECT_LT(RunUntilArrived(test, a, 20), 20);
  EXPECT_LT(Flat(Pos(a), a->destination()), a->radius + 0.05f);
  EXPECT_GT(Pos(a).x, 8.5f);
}

TEST(NavOffMeshTest, DestinationFarFromTheMeshReportsNoPath) {
  TestApp test;
  OpenFloor();
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  EXPECT_FALSE(a->SetDestination({100, 0, 0}));
  EXPECT_FALSE(a->hasPath());
  test.Advance(2);
  EXPECT_LT(Flat(Pos(a), {0, 0, 0}), 0.01f);
  const NavMesh* mesh = Application::Find<NavModule>()->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {100, 0, 0}).found());
  EXPECT_FALSE(mesh->FindPath({0, 0, 0}, {NAN, 0, 0}).found());
}

TEST(NavOffMeshTest, AgentStandingOffTheMeshSaysSoOnceAndStays) {
  TestApp test;
  OpenFloor();
  NavMeshAgent* a = Agent("Lost", {50, 0, 50});
  a->SetDestination({0, 0, 0});
  test.Advance(2);
  EXPECT_EQ(test.CountLogged("stands off the navigation mesh"), 1);
  EXPECT_LT(Flat(Pos(a), {50, 0, 50}), 0.01f);
  EXPECT_FALSE(a->hasPath());
}

// ---- No mesh ------------------------------------------------------------------------------

TEST(NavFallbackTest, WithoutAMeshAgentsWalkStraightWithOneLogLine) {
  TestApp test;
  NavMeshAgent* a = Agent("A", {0, 0, 0});
  NavMeshAgent* b = Agent("B", {0, 0, 5});
  ASSERT_TRUE(a->SetDestination({4, 0, 3}));
  ASSERT_TRUE(b->SetDestination({-4, 0, 5}));
  bool offLine = false;
  RunUntilArrived(test, a, 10, [&] {
    // On the line from (0,0,0) to (4,0,3): z = 0.75 x.
    offLine |= std::abs(Pos(a).z - 0.75f * Pos(a).x) > 0.01f;
  });
  test.Advance(3);
  EXPECT_TRUE(a->arrived());
  EXPECT_TRUE(b->arrived());
  EXPECT_FALSE(offLine);
  EXPECT_LT(Flat(Pos(b), {-4, 0, 5}), 0.01f);
  EXPECT_EQ(test.CountLogged("has no navigation mesh; agents walk in straight lines"), 1);
}

TEST(NavFallbackTest, EachSceneWithoutAMeshSaysSoOnce) {
  TestApp test;
  for (const char* name : {"Street", "Alley"}) {
    const std::string path = test.dataDir() + "/" + name + ".json";
    std::ofstream(path) << R"({"objects": [{"name": "Walker", "components": [{"type": "NavMeshAgent"}]}]})";
    ASSERT_NE(SceneManager::LoadNowFromFile(path), nullptr);
    test.Advance(1);
  }
  EXPECT_EQ(test.CountLogged("has no navigation mesh; agents walk in straight lines"), 2);
}

TEST(NavFallbackTest, LosingTheLastSourceDropsTheMesh) {
  TestApp test;
  GameObject* floor = Floor("Floor", {0, 0, 0}, 20, 20);
  NavModule* nav = Application::Find<NavModule>();
  ASSERT_NE(nav->mesh(), nullptr);
  floor->SetActive(false);
  EXPECT_EQ(nav->mesh(), nullptr);
  floor->SetActive(true);
  EXPECT_NE(nav->mesh(), nullptr);
}

// ---- Meshes from triangle soups ----------------------------------------------------------

TEST(NavMeshBuildTest, FloorWoundDownwardGivesNoMeshAndSaysWhy) {
  TestApp test;
  // Clockwise seen from above: the triangles face down.
  const std::vector<Vector3> down = {{-5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}};
  EXPECT_EQ(NavMesh::Build(down), nullptr);
  EXPECT_TRUE(test.Logged({"none of 2 triangles is walkable"}));
  std::vector<Vector3> up = down;
  std::swap(up[1], up[2]);
  std::swap(up[4], up[5]);
  EXPECT_NE(NavMesh::Build(up), nullptr);
}

TEST(NavMeshBuildTest, BadPointsAndSettingsAreRefusedWithALine) {
  TestApp test;
  std::vector<Vector3> soup = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {-5, 0, -5}, {5, 0, 5}, {5, 0, -5}};
  soup.insert(soup.end(), {{NAN, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  NavMeshSettings s;
  s.cellSize = -1;
  s.agentRadius = NAN;
  auto mesh = NavMesh::Build(soup, s);
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(test.Logged({"dropped 1 triangles with non-finite points"}));
  EXPECT_TRUE(test.Logged({"cellSize", "out of range"}));
  EXPECT_TRUE(test.Logged({"agentRadius", "out of range"}));
  // A stray far vertex would make a grid of billions of cells: refused, not built.
  soup.insert(soup.end(), {{1e7f, 0, 0}, {1e7f, 0, 1}, {1e7f + 1, 0, 1}});
  EXPECT_EQ(NavMesh::Build(soup), nullptr);
  EXPECT_TRUE(test.Logged({"cells (most 4096 a side)"}));
}

// Tiles are shared out among threads as they come free: the mesh, and every path on it,
// must not depend on how many there were or which finished first.
TEST(NavMeshBuildTest, AnyNumberOfThreadsCutsTheSameMesh) {
  TestApp test;
  std::vector<Vector3> soup;
  NavMeshSource::AppendBox({0, -0.05f, 0}, {60, 0.1f, 60}, glm::mat4(1), soup);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      NavMeshSource::AppendBox({-20.0f + 10 * i + (j % 2) * 3, 1, -20.0f + 10 * j}, {3.0f + j, 2, 2.0f + i},
                               glm::mat4(1), soup);
  NavMeshSettings s;
  s.tileCells = 32;
  std::vector<Vector3> first;
  int polygons = -1;
  for (int threads : {1, 2, 7, 0}) {
    s.buildThreads = threads;
    const auto mesh = NavMesh::Build(soup, s);
    ASSERT_NE(mesh, nullptr) << threads << " threads";
    const NavPath path = mesh->FindPath({-29, 0, -29}, {29, 0, 29});
    ASSERT_EQ(path.status, NavPath::Status::Complete) << threads << " threads";
    if (polygons < 0) {
      polygons = mesh->polygonCount();
      first = path.corners;
      continue;
    }
    EXPECT_EQ(mesh->polygonCount(), polygons) << threads << " threads";
    EXPECT_EQ(path.corners, first) << threads << " threads";
  }
}

TEST(NavMeshBuildTest, TileSizeAndThreadCountOutOfRangeAreClampedWithALine) {
  TestApp test;
  const std::vector<Vector3> floor = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {-5, 0, -5}, {5, 0, 5}, {5, 0, -5}};
  NavMeshSettings s;
  s.tileCells = 0;
  s.buildThreads = -3;
  const auto mesh = NavMesh::Build(floor, s);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->settings().tileCells, NavMeshSettings{}.tileCells);
  EXPECT_TRUE(test.Logged({"tileCells", "out of range"}));
  EXPECT_TRUE(test.Logged({"buildThreads", "out of range"}));
}

// A first load of a map cuts its mesh; forgetting the meshes already cut makes the next
// build cut afresh instead of handing back the one kept.
TEST(NavMeshBuildTest, ForgettingCutMeshesCutsAfresh) {
  TestApp test;
  OpenFloor();
  NavModule* nav = Application::Find<NavModule>();
  const NavMesh* first = nav->mesh();
  ASSERT_NE(first, nullptr);
  nav->Rebuild();
  EXPECT_EQ(nav->mesh(), first);
  NavModule::ForgetCutMeshes();
  nav->Rebuild();
  EXPECT_NE(nav->mesh(), first);
  EXPECT_NE(nav->mesh(), nullptr);
}

TEST(NavMeshBuildTest, MeshFromCodeReplacesTheSourcesOne) {
  TestApp test;
  NavModule* nav = Application::Find<NavModule>();
  const std::vector<Vector3> floor = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {-5, 0, -5}, {5, 0, 5}, {5, 0, -5}};
  nav->SetMesh(NavMesh::Build(floor));
  NavMeshAgent* a = Agent("Walker", {-3, 0, 0});
  ASSERT_TRUE(a->SetDestination({3, 0, 0}));
  EXPECT_LT(RunUntilArrived(test, a, 10), 10);
  EXPECT_EQ(test.CountLogged("straight lines"), 0);
}

// ---- Bad numbers from scenes -------------------------------------------------------------

struct ClampCase {
  const char* name;
  void (NavMeshAgent::*set)(float);
  float value;
  float NavMeshAgent::*field;
  float expected;
};

const ClampCase kClamps[] = {
    {"NegativeSpeed", &NavMeshAgent::SetSpeed, -3, &NavMeshAgent::speed, 0},
    {"NaNSpeed", &NavMeshAgent::SetSpeed, NAN, &NavMeshAgent::speed, 3.5f},
    {"InfiniteAcceleration", &NavMeshAgent::SetAcceleration, INFINITY, &NavMeshAgent::acceleration, 8},
    {"ZeroAcceleration", &NavMeshAgent::SetAcceleration, 0, &NavMeshAgent::acceleration, 0.01f},
    {"NegativeStoppingDistance", &NavMeshAgent::SetStoppingDistance, -1, &NavMeshAgent::stoppingDistance, 0},
    {"NaNAngularSpeed", &NavMeshAgent::SetAngularSpeed, NAN, &NavMeshAgent::angularSpeed, 120},
};

class NavClampTest : public testing::TestWithParam<ClampCase> {};

TEST_P(NavClampTest, OutOfRangeValueIsClampedWithALine) {
  TestApp test;
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  (a->*GetParam().set)(GetParam().value);
  EXPECT_FLOAT_EQ(a->*GetParam().field, GetParam().expected);
  EXPECT_EQ(test.CountLogged("is out of range"), 1);
  // Still a working agent: it walks (or, at no speed, stands) without a NaN in its pose.
  a->SetDestination({3, 0, 0});
  test.Advance(1);
  EXPECT_TRUE(std::isfinite(Pos(a).x));
}

INSTANTIATE_TEST_SUITE_P(Clamps, NavClampTest, testing::ValuesIn(kClamps),
                         [](const auto& info) { return std::string(info.param.name); });

// The way a level arrives: a scene file with its ground, a wall and an enemy whose numbers
// are wrong. The mesh is there when the scene has loaded, and the enemy walks at clamped speeds.
TEST(NavSceneTest, SceneFileGivesAMeshAndClampedAgents) {
  TestApp test;
  const std::string path = test.dataDir() + "/Yard.json";
  std::ofstream(path) << R"({"objects": [
    {"name": "Ground", "components": [{"type": "NavMeshSource", "shape": "Quad", "size": [20, 0, 20]}]},
    {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "NavMeshSource", "size": [1, 2, 12]}]},
    {"name": "Enemy", "position": [-5, 0, 0],
     "components": [{"type": "NavMeshAgent", "speed": -2, "acceleration": 0, "stoppingDistance": 1}]}
  ]})";
  ASSERT_NE(SceneManager::LoadNowFromFile(path), nullptr);
  NavMeshAgent* a = GameObject::Find("Enemy")->GetComponent<NavMeshAgent>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(test.Logged({"Enemy", "agent speed -2 is out of range; using 0"}));
  EXPECT_TRUE(test.Logged({"Enemy", "agent acceleration 0 is out of range"}));
  EXPECT_FLOAT_EQ(a->stoppingDistance, 1);
  ASSERT_NE(Application::Find<NavModule>()->mesh(), nullptr);
  a->SetSpeed(4);
  a->SetAcceleration(10);
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  EXPECT_LT(RunUntilArrived(test, a, 30), 30);
  EXPECT_NEAR(Flat(Pos(a), {5, 0, 0}), 1, 0.2f);
  EXPECT_EQ(test.CountLogged("straight lines"), 0);
}

TEST(NavAgentTest, TurnsTowardWhereItWalksNoFasterThanItsAngularSpeed) {
  TestApp test;
  OpenFloor();
  NavMeshAgent* a = Agent("Walker", {0, 0, 0});
  a->SetAngularSpeed(90);
  // Facing +z; the goal is behind it, so the turn is 180 degrees.
  ASSERT_TRUE(a->SetDestination({0, 0, -8}));
  test.Advance(1);
  const float turned = math::Angle(a->transform().rotation(), math::Identity());
  EXPECT_GT(turned, 60);
  EXPECT_LT(turned, 95);
  test.Advance(1.2);
  EXPECT_FALSE(a->arrived());
  EXPECT_NEAR(math::Angle(a->transform().rotation(), math::LookRotation({0, 0, -1})), 0, 2);
}

TEST(NavAgentTest, MovedByOtherCodeItWalksOnFromWhereItWasPut) {
  TestApp test;
  OpenFloor();
  NavMeshAgent* a = Agent("Walker", {-8, 0, 0});
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  test.Advance(0.5);
  a->transform().SetPosition({0, 0, 6});
  test.Frames(1);
  EXPECT_LT(Flat(Pos(a), {0, 0, 6}), 0.2f);
  EXPECT_LT(RunUntilArrived(test, a, 20), 20);
  EXPECT_LT(Flat(Pos(a), {8, 0, 0}), 0.3f);
}

}  // namespace

// A soldier's body is a collider on a child of the object that walks: it rides with the
// agent, so it never cuts the floor where the soldier stood when the level loaded.
TEST(NavGeometry, ABodyColliderUnderAnAgentCutsNoHole) {
  TestApp test;
  ColliderBox("Ground", {0, -0.05f, 0}, {20, 0.1f, 20});
  NavMeshAgent* soldier = Agent("Soldier", {0, 0, 0});
  GameObject* body = ColliderBox("Body", {0, 1, 0}, {3, 2, 3});
  body->transform().SetParent(&soldier->transform(), true);
  NavModule* nav = Application::Find<NavModule>();
  nav->Rebuild();
  ASSERT_NE(nav->mesh(), nullptr);
  const NavPath path = nav->mesh()->FindPath({-5, 0, 0}, {5, 0, 0});
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  EXPECT_NEAR(path.Length(), 10, 0.3f) << "the path went round the soldier's body";
}
