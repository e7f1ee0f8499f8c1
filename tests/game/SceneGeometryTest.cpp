// The gameplay scenes as the generator writes them: their scenery is solid to bullets and
// the navigation mesh is cut round it when the scene loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelSelectionScript.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Building1 of every gameplay scene: 18 m wide, 12 m deep and 15 m tall, standing at
// (4, 0, 64), seen from above.
constexpr float kBuildingX0 = 4 - 9, kBuildingX1 = 4 + 9, kBuildingZ0 = 64 - 6, kBuildingZ1 = 64 + 6;

bool InBuilding(const Vector3& p) {
  return p.x > kBuildingX0 && p.x < kBuildingX1 && p.z > kBuildingZ0 && p.z < kBuildingZ1;
}

// The campaign's ground round the start: arcade maps are places of their own elsewhere.
class SceneGeometryTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    LevelSelectionScript::StoryMode = true;
    LevelSelectionScript::SurvivalMode = false;
    ASSERT_NE(SceneManager::LoadNow(GetParam()), nullptr);
    test.Frames(1);
    mesh = Application::Find<NavModule>()->mesh();
  }

  void TearDown() override { LevelSelectionScript::StoryMode = false; }

  TestApp test;
  const NavMesh* mesh = nullptr;
};

TEST_P(SceneGeometryTest, LoadsWithItsNavigationMeshBuilt) {
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);
  // The player's start is on the mesh, at ground level.
  Vector3 on;
  ASSERT_TRUE(mesh->Snap({0, 0, 0}, on));
  EXPECT_NEAR(on.y, 0, 0.3f);
  EXPECT_EQ(test.CountLogged("no navigation mesh"), 0);
}

TEST_P(SceneGeometryTest, RayDownFromTheSkyLandsOnTheGround) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({20, 50, -30}, {0, -1, 0}, hit));
  ASSERT_NE(hit.gameObject, nullptr);
  EXPECT_EQ(hit.gameObject->name(), "Floor");
  EXPECT_NEAR(hit.point.y, 0, 0.01f);
  EXPECT_NEAR(hit.normal.y, 1, 0.01f);
}

TEST_P(SceneGeometryTest, RayAcrossTheGroundStopsOnTheBuildingFace) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({4, 5, 40}, {0, 0, 1}, hit, 100));
  ASSERT_NE(hit.gameObject, nullptr);
  EXPECT_EQ(hit.gameObject->name(), "Building1");
  EXPECT_NEAR(hit.point.z, kBuildingZ0, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1, 0.01f);
}

TEST_P(SceneGeometryTest, PathAcrossTheMapGoesRoundTheBuilding) {
  ASSERT_NE(mesh, nullptr);
  // South edge to north edge along a line straight through Building1.
  const Vector3 from{4, 0, -120}, to{4, 0, 120};
  const NavPath path = mesh->FindPath(from, to);
  ASSERT_EQ(path.status, NavPath::Status::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(glm::length(path.corners.front() - from), 0.5f);
  EXPECT_LT(glm::length(path.corners.back() - to), 0.5f);
  EXPECT_GT(path.Length(), 240.5f);
  // Every leg is a straight line: sample it for the building's footprint.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 100; ++k)
      EXPECT_FALSE(InBuilding(math::Lerp(path.corners[i - 1], path.corners[i], k / 100.0f))) << "leg " << i;
}

// Restarting or replaying a map gives the same geometry again: the mesh already cut is
// used, not cut again; a changed geometry gets a mesh of its own.
TEST_P(SceneGeometryTest, AReloadUsesTheMeshAlreadyCut) {
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(SceneManager::LoadNow(GetParam()), nullptr);
  test.Frames(1);
  EXPECT_EQ(Application::Find<NavModule>()->mesh(), mesh);
  GameObject* crate = GameObject::Create("Extra crate");
  crate->transform().SetPosition({-60, 1, -60});
  crate->AddComponent<BoxCollider>();
  Application::Find<NavModule>()->Rebuild();
  EXPECT_NE(Application::Find<NavModule>()->mesh(), mesh);
}

INSTANTIATE_TEST_SUITE_P(GameplayScenes, SceneGeometryTest,
                         testing::Values("square rounder env", "3 envirment new lightning", "GameScene Old"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// Each arcade map is a place of its own: the level set-up switches on the map's area, the
// player starts on its ground, the navigation mesh is cut there, and its sun and sky are the
// ones drawn; no two maps start the player in the same spot.
struct ArcadeMapCase {
  int map;
  const char* scene;
};

class ArcadeMapGeometryTest : public testing::TestWithParam<ArcadeMapCase> {};

TEST_P(ArcadeMapGeometryTest, StartsThePlayerOnTheMapsOwnGround) {
  TestApp test;
  LevelSelectionScript::StoryMode = false;
  LevelSelectionScript::SurvivalMode = false;
  const int previous = LevelManegs::Levelindex;
  LevelManegs::Levelindex = GetParam().map * LevelManegs::TotalLevels;
  ASSERT_NE(SceneManager::LoadNow(GetParam().scene), nullptr);
  test.Frames(2);
  GameObject* player = GameObject::FindWithTag("Player");
  ASSERT_TRUE(player);
  const Vector3 start = player->transform().position();
  EXPECT_GT(glm::length(Vector3(start.x, 0, start.z)), 500) << "the map is away from the campaign's ground";
  GameObject* area = GameObject::Find("Environments/Environment" + std::to_string(GetParam().map) + "/Map" +
                                      std::to_string(GetParam().map));
  ASSERT_TRUE(area) << "the map's place is switched on";
  const NavMesh* mesh = Application::Find<NavModule>()->mesh();
  ASSERT_NE(mesh, nullptr);
  Vector3 on;
  ASSERT_TRUE(mesh->Snap(start, on));
  EXPECT_LT(glm::length(on - start), 1.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(start + Vector3(0, 30, 1.2f), {0, -1, 0}, hit));  // beside the player
  EXPECT_NEAR(hit.point.y, 0, 0.3f);
  // Every spawn point stands on open ground: one under a roof or inside a house puts a
  // soldier where he shoots and no one can reach or see him.
  GameObject* spawns = GameObject::Find("Environments/Environment" + std::to_string(GetParam().map) + "/EnemySpawns");
  ASSERT_TRUE(spawns);
  ASSERT_GT(spawns->transform().childCount(), 0u);
  for (size_t i = 0; i < spawns->transform().childCount(); ++i) {
    const Vector3 p = spawns->transform().GetChild(i)->position();
    RaycastHit down;
    constexpr int kScenery = ~((1 << 8) | (1 << 13));  // past the player and the soldiers standing there
    ASSERT_TRUE(Physics::Raycast(p + Vector3(0, 40, 0), {0, -1, 0}, down, 100, kScenery)) << "spawn " << i;
    EXPECT_NEAR(down.point.y, 0, 0.3f) << "spawn " << i << " at (" << p.x << ", " << p.z << ") is under "
                                       << (down.gameObject ? down.gameObject->name() : std::string("?"));
  }
  LevelManegs::Levelindex = previous;
}

INSTANTIATE_TEST_SUITE_P(Maps, ArcadeMapGeometryTest,
                         testing::Values(ArcadeMapCase{0, "square rounder env"}, ArcadeMapCase{1, "GameScene Old"},
                                         ArcadeMapCase{2, "3 envirment new lightning"},
                                         ArcadeMapCase{3, "GameScene Old"}, ArcadeMapCase{4, "GameScene Old"},
                                         ArcadeMapCase{5, "3 envirment new lightning"},
                                         ArcadeMapCase{6, "GameScene Old"}),
                         [](const auto& info) { return "Map" + std::to_string(info.param.map); });

}  // namespace
