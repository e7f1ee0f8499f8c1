// The draw list as the window build sees it, built headless: what is culled, how draws are
// keyed, sorted and batched, and that the scene data the renderer reads loads without GL.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShadowSchedule.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

constexpr float kAspect = 16.0f / 9.0f;

// A camera at head height looking along +Z, as a player stands at a level's start.
struct View {
  TestApp test;
  GameObject* eye = GameObject::Create("Eye");
  Camera* camera = eye->AddComponent<Camera>();
  DrawList list;

  View() {
    eye->transform().SetPosition({0, 1.6f, 0});
    camera->farClipPlane = 100;
  }
  ShapeRenderer* Put(const char* name, Shape shape, Vector3 at, Color color = Color::White()) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<ShapeRenderer>();
    r->shape = shape;
    r->color = color;
    return r;
  }
  void Build() { list.Build(test.app().world(), kAspect); }
  std::vector<Vector3> DrawnCentres() const {
    std::vector<Vector3> out;
    for (const Draw& d : list.draws()) out.emplace_back(d.model[3]);
    return out;
  }
};

struct CullCase {
  const char* name;
  Vector3 at;
  Vector3 scale;
  bool drawn;
};

class RenderCulling : public testing::TestWithParam<CullCase> {};

TEST_P(RenderCulling, DrawsWhatTheCameraCanSeeAndCountsTheRestCulled) {
  View v;
  const CullCase& c = GetParam();
  v.Put("Thing", Shape::Box, c.at)->gameObject().transform().SetLocalScale(c.scale);
  v.Build();
  EXPECT_EQ(v.list.draws().size(), c.drawn ? 1u : 0u);
  EXPECT_EQ(v.list.culled(), c.drawn ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCulling,
    testing::ValuesIn(std::vector<CullCase>{
        {"AheadInView", {0, 1, 10}, {1, 1, 1}, true},
        {"BehindTheCamera", {0, 1, -10}, {1, 1, 1}, false},
        {"BeyondTheFarClip", {0, 1, 150}, {1, 1, 1}, false},
        {"FarOffToTheSide", {60, 1, 10}, {1, 1, 1}, false},
        {"AboveTheView", {0, 60, 10}, {1, 1, 1}, false},
        // Its centre is out of view but its bulk reaches in: culling by centre would lose it.
        {"HugeBesideTheView", {60, 1, 10}, {120, 1, 1}, true},
        // A box just behind the eye still fills the lower edge of the picture.
        {"StraddlingTheNearPlane", {0, 0.5f, -0.2f}, {2, 2, 2}, true},
    }),
    [](const testing::TestParamInfo<CullCase>& info) { return info.param.name; });

TEST(RenderDrawList, SwitchedOffObjectsAndRenderersAreNeitherDrawnNorWalked) {
  View v;
  GameObject* level = GameObject::Create("Level");
  ShapeRenderer* hidden = v.Put("Hidden", Shape::Box, {0, 1, 10});
  hidden->gameObject().transform().SetParent(&level->transform());
  level->SetActive(false);
  v.Put("Disabled", Shape::Sphere, {0, 1, 12})->SetEnabled(false);
  v.Put("Shown", Shape::Capsule, {0, 1, 14});
  v.Build();
  ASSERT_EQ(v.list.draws().size(), 1u);
  EXPECT_NEAR(v.list.draws()[0].model[3].z, 14, 1e-4);
  // A hidden level is skipped whole, so it costs nothing and is not "culled" either.
  EXPECT_EQ(v.list.culled(), 0u);
}

TEST(RenderDrawList, OpaqueDrawsGoFrontToBackWithinOneBatchPerMesh) {
  View v;
  v.Put("FarBox", Shape::Box, {0, 1, 30});
  v.Put("NearSphere", Shape::Sphere, {1, 1, 5});
  v.Put("NearBox", Shape::Box, {0, 1, 6});
  v.Put("FarSphere", Shape::Sphere, {1, 1, 25});
  v.Put("MidBox", Shape::Box, {-1, 1, 15});
  v.Build();
  ASSERT_EQ(v.list.batches().size(), 2u);
  const Batch& boxes = v.list.batches()[0];
  const Batch& spheres = v.list.batches()[1];
  EXPECT_EQ(boxes.shape, Shape::Box);
  EXPECT_EQ(boxes.count, 3u);
  EXPECT_EQ(spheres.shape, Shape::Sphere);
  EXPECT_EQ(spheres.first, 3u);
  EXPECT_EQ(spheres.count, 2u);
  std::vector<float> z;
  for (const Vector3& c : v.DrawnCentres()) z.push_back(c.z);
  EXPECT_EQ(z, (std::vector<float>{6, 15, 30, 5, 25}));
}

TEST(RenderDrawList, SeeThroughDrawsComeLastAndBackToFront) {
  View v;
  v.Put("NearGlass", Shape::Box, {0, 1, 5}, {1, 1, 1, 0.5f});
  v.Put("Wall", Shape::Box, {0, 1, 40});
  v.Put("FarSmoke", Shape::Sphere, {0, 1, 30}, {1, 1, 1, 0.3f});
  v.Put("MidGlass", Shape::Box, {0, 1, 12}, {1, 1, 1, 0.5f});
  v.Build();
  std::vector<float> z;
  for (const Vector3& c : v.DrawnCentres()) z.push_back(c.z);
  EXPECT_EQ(z, (std::vector<float>{40, 30, 12, 5}));
  const auto& batches = v.list.batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_FALSE(batches[0].transparent);
  EXPECT_TRUE(batches[1].transparent);
  EXPECT_EQ(batches[1].shape, Shape::Sphere);
  // The two glass boxes are neighbours in depth order, so they are still one instanced call.
  EXPECT_EQ(batches[2].shape, Shape::Box);
  EXPECT_EQ(batches[2].count, 2u);
}

// A soldier across the square is a few pixels tall: the coarse mesh draws the same outline
// for a quarter of the triangles. Near, and for boxes at any distance, the mesh is the fine
// one, and the ground still comes after every other opaque mesh.
TEST(RenderDrawList, RoundShapesFewPixelsAcrossUseTheCoarseMesh) {
  View v;
  v.camera->farClipPlane = 400;
  v.Put("NearHead", Shape::Sphere, {0, 1.6f, 3})->size = {0.25f, 0.25f, 0.25f};
  v.Put("FarHead", Shape::Sphere, {0, 1.6f, 40})->size = {0.25f, 0.25f, 0.25f};
  v.Put("FarBody", Shape::Capsule, {1, 1, 120})->size = {0.5f, 0.9f, 0.5f};
  v.Put("FarCrate", Shape::Box, {-1, 0.5f, 120});
  v.Put("Ground", Shape::Plane, {0, 0, 10})->size = {40, 1, 40};
  v.Build();
  struct Want {
    Shape shape;
    bool coarse;
  };
  std::vector<Want> got;
  for (const Batch& b : v.list.batches()) got.push_back({b.shape, b.coarse});
  ASSERT_EQ(got.size(), 5u);
  const Want want[] = {{Shape::Box, false}, {Shape::Sphere, false}, {Shape::Sphere, true}, {Shape::Capsule, true},
                       {Shape::Plane, false}};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].shape, want[i].shape) << i;
    EXPECT_EQ(got[i].coarse, want[i].coarse) << i;
  }
}

TEST(RenderSortKey, PassOutranksMeshAndMeshOutranksDepth) {
  EXPECT_LT(DrawList::SortKey(false, Shape::Plane, 1.0f), DrawList::SortKey(true, Shape::Box, 0.0f));
  EXPECT_LT(DrawList::SortKey(false, Shape::Box, 1.0f), DrawList::SortKey(false, Shape::Sphere, 0.0f));
  EXPECT_LT(DrawList::SortKey(false, Shape::Box, 0.1f), DrawList::SortKey(false, Shape::Box, 0.2f));
  // See-through: farther first, whatever the mesh.
  EXPECT_LT(DrawList::SortKey(true, Shape::Plane, 0.9f), DrawList::SortKey(true, Shape::Box, 0.1f));
  EXPECT_TRUE(DrawList::IsTransparent(DrawList::SortKey(true, Shape::Box, 0.5f)));
  EXPECT_FALSE(DrawList::IsTransparent(DrawList::SortKey(false, Shape::Plane, 0.5f)));
  // Out-of-range depths (a shape behind the eye, or past the far clip) stay in their field.
  EXPECT_EQ(DrawList::SortKey(false, Shape::Box, -3.0f), DrawList::SortKey(false, Shape::Box, 0.0f));
  EXPECT_LT(DrawList::SortKey(false, Shape::Box, 7.0f), DrawList::SortKey(false, Shape::Sphere, 0.0f));
  // A coarse mesh is a mesh of its own, right after its fine one.
  EXPECT_LT(DrawList::SortKey(false, Shape::Sphere, 0.9f), DrawList::SortKey(false, Shape::Sphere, 0.1f, true));
  EXPECT_LT(DrawList::SortKey(false, Shape::Sphere, 0.9f, true), DrawList::SortKey(false, Shape::Capsule, 0.1f));
}

TEST(RenderDrawList, ShapesSitInsideTheirObjectByCentreAndSize) {
  View v;
  ShapeRenderer* body = v.Put("Soldier", Shape::Capsule, {2, 0, 10});
  body->center = {0, 0.9f, 0};
  body->size = {0.7f, 0.9f, 0.7f};
  body->gameObject().transform().SetLocalEulerAngles({0, 90, 0});
  v.Build();
  ASSERT_EQ(v.list.draws().size(), 1u);
  const glm::mat4& m = v.list.draws()[0].model;
  EXPECT_TRUE(math::Near(Vector3(m[3]), {2, 0.9f, 10}));
  // The capsule's top (1 m up in the unit shape) is at 0.9 + 0.9 m.
  EXPECT_TRUE(math::Near(Vector3(m * glm::vec4(0, 1, 0, 1)), {2, 1.8f, 10}));
}

TEST(RenderDrawList, WithoutACameraOnThereIsNothingToDraw) {
  View v;
  v.Put("Crate", Shape::Box, {0, 1, 10});
  v.camera->SetEnabled(false);
  v.Build();
  EXPECT_FALSE(v.list.view().hasCamera);
  EXPECT_TRUE(v.list.draws().empty());

  // A second camera that is on takes over.
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Camera>();
  other->transform().SetPosition({0, 1, 30});
  other->transform().SetEulerAngles({0, 180, 0});
  v.Build();
  EXPECT_TRUE(v.list.view().hasCamera);
  EXPECT_TRUE(math::Near(v.list.view().eye, {0, 1, 30}));
  EXPECT_EQ(v.list.draws().size(), 1u);
}

// Three cameras made in this order, each at its own place; the view is seen from the one
// chosen: the highest depth among those on, the first made among equals.
struct CameraChoiceCase {
  const char* name;
  std::array<float, 3> depth;
  std::array<bool, 3> on;      // the camera component enabled
  std::array<bool, 3> active;  // its object active
  int seen;                    // which camera the view is from
};

class RenderCameraChoice : public ::testing::TestWithParam<CameraChoiceCase> {};

TEST_P(RenderCameraChoice, TheHighestDepthOnIsSeenThroughAndTiesKeepTheFirst) {
  const CameraChoiceCase& c = GetParam();
  TestApp test;
  std::array<Camera*, 3> cameras{};
  for (int i = 0; i < 3; ++i) {
    GameObject* o = GameObject::Create("Eye" + std::to_string(i));
    o->transform().SetPosition({10.0f * static_cast<float>(i), 1, 0});
    cameras[i] = o->AddComponent<Camera>();
    cameras[i]->depth = c.depth[i];
    cameras[i]->SetEnabled(c.on[i]);
    o->SetActive(c.active[i]);
  }
  DrawList list;
  list.Build(test.app().world(), kAspect);
  ASSERT_TRUE(list.view().hasCamera);
  EXPECT_TRUE(math::Near(list.view().eye, {10.0f * static_cast<float>(c.seen), 1, 0}))
      << "seen from x=" << list.view().eye.x;
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, RenderCameraChoice,
    ::testing::ValuesIn(std::vector<CameraChoiceCase>{
        {"AllAtDepthZeroTheFirstIsSeen", {0, 0, 0}, {true, true, true}, {true, true, true}, 0},
        {"ALaterHigherDepthWins", {0, 1, 0}, {true, true, true}, {true, true, true}, 1},
        {"AnEarlierHigherDepthWins", {2, 1, 0}, {true, true, true}, {true, true, true}, 0},
        {"TiedAtTheTopTheFirstOfThemIsSeen", {0, 3, 3}, {true, true, true}, {true, true, true}, 1},
        {"BelowZeroLosesToTheDefault", {-1, 0, -2}, {true, true, true}, {true, true, true}, 1},
        {"ASwitchedOffCameraDoesNotCountHoweverDeep", {0, 5, 1}, {true, false, true}, {true, true, true}, 2},
        {"AnInactiveObjectsCameraDoesNotCount", {0, 5, 1}, {true, true, true}, {true, false, true}, 2},
        {"TheOnlyOneOnIsSeenWhateverItsDepth", {9, -4, 9}, {false, true, true}, {true, true, false}, 1}}),
    [](const testing::TestParamInfo<CameraChoiceCase>& i) { return std::string(i.param.name); });

TEST(RenderDrawList, CameraNumbersOutOfRangeGiveAUsableView) {
  View v;
  v.Put("Crate", Shape::Box, {0, 1, 10});
  v.camera->fieldOfView = std::nanf("");
  v.camera->nearClipPlane = -1;
  v.camera->farClipPlane = 0;
  v.camera->fogDensity = -4;
  v.list.Build(v.test.app().world(), 0);
  const glm::mat4& m = v.list.view().viewProjection;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
  EXPECT_EQ(v.list.view().fogDensity, 0);
  EXPECT_EQ(v.list.draws().size(), 1u);
}

TEST(RenderDrawList, TheSunShinesAlongItsForwardScaledByIntensity) {
  View v;
  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0.25f, 1};
  light->intensity = 2;
  sun->transform().SetEulerAngles({90, 0, 0});
  v.Build();
  EXPECT_TRUE(math::Near(v.list.view().lightDirection, {0, -1, 0}));
  EXPECT_EQ(v.list.view().lightColor, (Color{2, 1, 0.5f, 1}));
}

// Every closed shape's triangles face out from its middle, so back-face culling never
// hides the side a player sees; and everything lies within the radius culling uses.
// The coarse meshes that shadow casters use keep both promises too.
class RenderShapeMesh : public testing::TestWithParam<std::tuple<Shape, bool>> {};

TEST_P(RenderShapeMesh, TrianglesFaceOutAndFitTheBoundingRadius) {
  const auto [shape, coarse] = GetParam();
  ShapeMesh mesh = ShapeMesh::Build(shape, coarse);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  auto at = [&](uint16_t i) {
    return glm::vec3(mesh.vertices[i * 6u], mesh.vertices[i * 6u + 1], mesh.vertices[i * 6u + 2]);
  };
  const float radius = ShapeMesh::BoundingRadius(shape);
  int inward = 0;
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    glm::vec3 a = at(mesh.indices[t]), b = at(mesh.indices[t + 1]), c = at(mesh.indices[t + 2]);
    glm::vec3 facing = glm::cross(b - a, c - a);
    if (glm::length(facing) < 1e-7f) continue;  // the poles' slivers
    glm::vec3 outward = shape == Shape::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
    if (glm::dot(facing, outward) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0);
  for (size_t i = 0; i < mesh.vertices.size() / 6; ++i)
    EXPECT_LE(glm::length(at(static_cast<uint16_t>(i))), radius + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RenderShapeMesh,
                         testing::Combine(testing::Values(Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder,
                                                          Shape::Plane),
                                          testing::Bool()));

TEST(RenderSceneData, ASceneNamingTheRendererLoadsWithoutAWindow) {
  TestApp test;
  const std::string path = test.dataDir() + "/Lit.json";
  std::ofstream(path) << R"({"objects": [
    {"id": 1, "name": "Eye", "position": [0, 1.6, 0], "components": [
      {"type": "Camera", "fieldOfView": 50, "farClipPlane": 200, "horizonColor": [0.5, 0.6, 0.7, 1]}]},
    {"id": 2, "name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 0.8}]},
    {"id": 3, "name": "Soldier", "position": [0, 0, 12], "components": [
      {"type": "ShapeRenderer", "shape": "Capsule", "color": [0.3, 0.4, 0.2, 1], "center": [0, 0.9, 0],
       "size": [0.7, 0.9, 0.7]},
      {"type": "ShapeRenderer", "shape": 1, "center": [0, 1.7, 0], "size": [0.3, 0.3, 0.3]}]}
  ]})";
  ASSERT_TRUE(SceneManager::LoadNowFromFile(path));
  DrawList list;
  list.Build(test.app().world(), kAspect);
  EXPECT_TRUE(list.view().hasCamera);
  EXPECT_EQ(list.view().horizon, (Color{0.5f, 0.6f, 0.7f, 1}));
  ASSERT_EQ(list.draws().size(), 2u);
  EXPECT_EQ(list.batches()[0].shape, Shape::Sphere);
  EXPECT_EQ(list.batches()[1].shape, Shape::Capsule);
  EXPECT_EQ(list.draws()[1].color, (Color{0.3f, 0.4f, 0.2f, 1}));
}

}  // namespace

namespace {

// The lobby's case: the backdrop's camera comes first in the file, a panel's stage camera
// later with a depth read from the data, and the stage is what shows.
TEST(RenderSceneData, AStageCameraWithADepthShowsOverTheBackdropBeforeIt) {
  TestApp test;
  const std::string path = test.dataDir() + "/Stage.json";
  std::ofstream(path) << R"({"objects": [
    {"id": 1, "name": "Backdrop", "position": [0, 3, -9], "components": [{"type": "Camera"}]},
    {"id": 2, "name": "Stage", "position": [0, -200, 0], "components": [
      {"type": "Camera", "depth": 1, "horizonColor": [0.2, 0.22, 0.27, 1]}]}]})";
  ASSERT_TRUE(SceneManager::LoadNowFromFile(path));
  DrawList list;
  list.Build(test.app().world(), kAspect);
  EXPECT_TRUE(math::Near(list.view().eye, {0, -200, 0}));
  EXPECT_EQ(list.view().horizon, (Color{0.2f, 0.22f, 0.27f, 1}));

  GameObject::Find("Stage")->SetActive(false);  // the panel closes: the backdrop again
  list.Build(test.app().world(), kAspect);
  EXPECT_TRUE(math::Near(list.view().eye, {0, 3, -9}));
}

TEST(RenderSceneData, ACameraWithNonsenseNumbersSaysSoOnceAndUsesTheDefaults) {
  TestApp test;
  const std::string path = test.dataDir() + "/Odd.json";
  std::ofstream(path) << R"({"objects": [
    {"id": 1, "name": "Eye", "components": [
      {"type": "Camera", "fieldOfView": 500, "nearClipPlane": 2, "farClipPlane": 1}]}]})";
  ASSERT_TRUE(SceneManager::LoadNowFromFile(path));
  test.Frames(3);
  EXPECT_EQ(test.CountLogged("camera 'Eye': fieldOfView 500 is out of range; using 60"), 1);
  EXPECT_EQ(test.CountLogged("camera 'Eye': farClipPlane 1 is out of range; using 1000"), 1);
  auto* camera = GameObject::Find("Eye")->GetComponent<Camera>();
  EXPECT_EQ(camera->nearClipPlane, 2);
}

}  // namespace

namespace {

// The effects gameplay starts, as the window draws them: in view or culled, sized by age,
// gone when their time is up.
struct EffectView : View {
  EffectView() { Effects::Clear(); }
  ~EffectView() { Effects::Clear(); }
  const Draw* Only() const { return list.effects().size() == 1 ? &list.effects()[0] : nullptr; }
};

}  // namespace

TEST(RenderEffects, ATracerIsAThinBoxFromTheMuzzleToTheHit) {
  EffectView v;
  const Vector3 from(0.3f, 1.4f, 1), to(2, 1, 20);
  Effects::Spawn(EffectKind::Tracer, from, to);
  v.Build();
  const Draw* d = v.Only();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(v.list.effectBatches().size(), 1u);
  EXPECT_EQ(v.list.effectBatches()[0].shape, Shape::Box);
  EXPECT_TRUE(v.list.effectBatches()[0].glow);
  // The unit box's two end faces land on the two ends; its width is a few centimetres.
  const glm::vec3 back(d->model * glm::vec4(0, 0, -0.5f, 1)), front(d->model * glm::vec4(0, 0, 0.5f, 1));
  EXPECT_LT(glm::length(back - from), 1e-4f);
  EXPECT_LT(glm::length(front - to), 1e-4f);
  EXPECT_LT(glm::length(glm::vec3(d->model[0])), 0.1f);
  EXPECT_LT(glm::length(glm::vec3(d->model[1])), 0.1f);
  // Not mirrored, so its faces wind as every other shape's.
  EXPECT_GT(glm::determinant(glm::mat3(d->model)), 0);
}

TEST(RenderEffects, EffectsOutOfViewAreCulledAndAZeroLengthTracerIsNothing) {
  EffectView v;
  Effects::Spawn(EffectKind::HitSpark, {0, 1, -10});         // behind the eye
  Effects::Spawn(EffectKind::Explosion, {0, 1, 300});        // past the far plane
  Effects::Spawn(EffectKind::Tracer, {0, 1, 5}, {0, 1, 5});  // nowhere to go
  Effects::Spawn(EffectKind::MuzzleFlash, {0, 1.5f, 1});
  v.Build();
  ASSERT_EQ(v.list.effects().size(), 1u);
  EXPECT_EQ(v.list.culledEffects(), 2u);
  EXPECT_EQ(v.list.culled(), 0u) << "effects are counted apart from the scene's renderers";
}

TEST(RenderEffects, AnExplosionSwellsAndFadesAndIsGoneWhenItsTimeIsUp) {
  EffectView v;
  Effects::Spawn(EffectKind::Explosion, {0, 1, 15}, 1);
  v.Build();
  ASSERT_NE(v.Only(), nullptr);
  const float size0 = glm::length(glm::vec3(v.Only()->model[0])), alpha0 = v.Only()->color.a;
  v.test.Advance(Effects::LifeOf(EffectKind::Explosion) * 0.5);
  v.Build();
  ASSERT_NE(v.Only(), nullptr);
  EXPECT_GT(glm::length(glm::vec3(v.Only()->model[0])), size0);
  EXPECT_LT(v.Only()->color.a, alpha0);
  v.test.Advance(Effects::LifeOf(EffectKind::Explosion));
  v.Build();
  EXPECT_TRUE(v.list.effects().empty());
}

TEST(RenderEffects, BloodBlendsBeforeTheGlowingOnesAddTheirLight) {
  EffectView v;
  Effects::Spawn(EffectKind::HitSpark, {0, 1, 8});
  Effects::Spawn(EffectKind::Blood, {0.5f, 1, 8});
  Effects::Spawn(EffectKind::MuzzleFlash, {0, 1.5f, 1});
  Effects::Spawn(EffectKind::Tracer, {0, 1.5f, 1}, {0, 1, 8});
  v.Build();
  const auto& batches = v.list.effectBatches();
  ASSERT_EQ(batches.size(), 3u);  // blood; the sparks' and flash's balls in one call; the tracer
  EXPECT_FALSE(batches[0].glow);
  EXPECT_EQ(batches[1].shape == Shape::Sphere ? batches[1].count : batches[2].count, 2u);
  EXPECT_TRUE(batches[1].glow && batches[2].glow);
}

namespace {

glm::vec3 SunClip(const DrawList& list, glm::vec3 world) {
  const glm::vec4 p = list.view().lightViewProjection * glm::vec4(world, 1);
  return glm::vec3(p) / p.w;
}

bool InSunBox(const DrawList& list, glm::vec3 world) {
  const glm::vec3 c = SunClip(list, world);
  return std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && std::fabs(c.z) <= 1;
}

}  // namespace

TEST(RenderShadows, CastersAreTheOpaqueShapesInTheSunsBoxSeenOrNot) {
  View v;
  v.Put("Crate ahead", Shape::Box, {0, 0.5f, 10});
  v.Put("Wall behind", Shape::Box, {0, 1, -4});                    // out of view, still shades
  v.Put("Far barrel", Shape::Cylinder, {0, 0.5f, 200});            // beyond the shadowed ground
  v.Put("Ground", Shape::Plane, {0, 0, 10});                       // the ground casts nothing
  v.Put("Glass", Shape::Box, {2, 0.5f, 8}, Color{1, 1, 1, 0.5f});  // nor does glass
  v.Build();
  ASSERT_TRUE(v.list.view().hasShadow);
  std::vector<Vector3> casters;
  for (const Draw& d : v.list.casters()) casters.emplace_back(d.model[3]);
  EXPECT_EQ(casters, (std::vector<Vector3>{{0, 0.5f, 10}, {0, 1, -4}}));
  ASSERT_EQ(v.list.casterBatches().size(), 1u);
  EXPECT_EQ(v.list.casterBatches()[0].count, 2u);
}

// A soldier's shadow is a few texels wide: the coarse mesh draws the same outline for a
// quarter of the map pass's triangles. Big round things keep the fine outline, and what is
// smaller than a texel casts nothing the map could hold.
TEST(RenderShadows, SmallRoundCastersUseTheCoarseMeshAndSpecksCastNothing) {
  View v;
  v.Put("Head", Shape::Sphere, {0, 1.7f, 10});
  v.Put("Body", Shape::Capsule, {1, 1, 10})->size = {0.5f, 0.9f, 0.5f};
  v.Put("Crate", Shape::Box, {2, 0.5f, 10});
  v.Put("Tank", Shape::Cylinder, {-4, 2, 10})->size = {4, 2, 4};
  v.Put("Speck", Shape::Sphere, {3, 1, 10})->size = {0.02f, 0.02f, 0.02f};
  v.Build();
  int coarse = 0, fine = 0;
  for (const Batch& b : v.list.casterBatches()) {
    SCOPED_TRACE(static_cast<int>(b.shape));
    const bool round = b.shape == Shape::Sphere || b.shape == Shape::Capsule;
    EXPECT_EQ(b.coarse, round) << "the tank is too big and a box has nothing to spare";
    (b.coarse ? coarse : fine) += static_cast<int>(b.count);
  }
  EXPECT_EQ(coarse, 2);
  EXPECT_EQ(fine, 2) << "the speck casts nothing";
  EXPECT_EQ(v.list.draws().size(), 5u) << "the view still shows all of them";
}

// The map is drawn again only when it would come out different: a caster moved, or the
// sun's box did. What casts nothing (glass, the ground) can move freely.
TEST(RenderShadows, TheCastersFingerprintChangesOnlyWithWhatTheMapHolds) {
  View v;
  ShapeRenderer* crate = v.Put("Crate", Shape::Box, {0, 0.5f, 10});
  ShapeRenderer* glass = v.Put("Glass", Shape::Box, {2, 0.5f, 8}, Color{1, 1, 1, 0.5f});
  v.Build();
  const uint64_t first = v.list.casterFingerprint();
  v.Build();
  EXPECT_EQ(v.list.casterFingerprint(), first) << "nothing moved";
  glass->transform().SetPosition({3, 0.5f, 8});
  v.Build();
  EXPECT_EQ(v.list.casterFingerprint(), first) << "glass casts nothing";
  crate->transform().SetPosition({0, 0.5f, 10.001f});
  v.Build();
  const uint64_t moved = v.list.casterFingerprint();
  EXPECT_NE(moved, first) << "a millimetre is a new map";
  v.eye->transform().SetEulerAngles({0, 90, 0});
  v.Build();
  EXPECT_NE(v.list.casterFingerprint(), moved) << "the box turned with the view";
}

TEST(RenderShadows, TheMapIsDrawnAgainOnlyForAChangeAndAtMostSixtyTimesASecond) {
  ShadowSchedule s;
  const double step = ShadowSchedule::kInterval;
  EXPECT_TRUE(s.Due(1, 10.0)) << "the first frame";
  EXPECT_FALSE(s.Due(1, 10.0 + 5 * step)) << "nothing moved";
  // Something moves on every frame of a 120 Hz screen: every other frame draws the map.
  EXPECT_TRUE(s.Due(2, 10.0 + 5 * step)) << "moved, and the last drawing is long past";
  EXPECT_FALSE(s.Due(3, 10.0 + 5.5 * step)) << "drawn this sixtieth of a second already";
  EXPECT_TRUE(s.Due(4, 10.0 + 6.05 * step));
  EXPECT_FALSE(s.Due(5, 10.0 + 6.55 * step));
  EXPECT_TRUE(s.Due(5, 10.0 + 7.1 * step)) << "the last change is drawn once time allows";
  EXPECT_TRUE(s.Due(6, 1.0)) << "a clock that went back is time enough";
}

TEST(RenderShadows, TheSunsBoxCoversTheGroundAroundAndAheadOfTheEye) {
  View v;
  v.Build();
  EXPECT_TRUE(InSunBox(v.list, {0, 0, 0})) << "the player's own feet";
  EXPECT_TRUE(InSunBox(v.list, {0, 0, 35}));
  EXPECT_TRUE(InSunBox(v.list, {-15, 0, 15}));
  EXPECT_TRUE(InSunBox(v.list, {0, 8, 20})) << "the top of a building ahead";
  EXPECT_FALSE(InSunBox(v.list, {0, 0, 90}));
  // Turned round, the box turns with the view.
  v.eye->transform().SetEulerAngles({0, 180, 0});
  v.Build();
  EXPECT_TRUE(InSunBox(v.list, {0, 0, -35}));
  EXPECT_FALSE(InSunBox(v.list, {0, 0, 45}));
}

// Walking must not make shadow edges crawl: a point on the ground keeps its place within a
// shadow-map texel however far the eye moves.
TEST(RenderShadows, TheSunsBoxMovesInWholeTexels) {
  View v;
  const glm::vec3 post(3, 0, 12);
  auto texelPhase = [&] {
    const glm::vec3 c = SunClip(v.list, post);
    const float n = static_cast<float>(DrawList::kShadowMapSize);
    const float x = (c.x * 0.5f + 0.5f) * n, y = (c.y * 0.5f + 0.5f) * n;
    return glm::vec2(x - std::floor(x), y - std::floor(y));
  };
  v.Build();
  const glm::vec2 first = texelPhase();
  for (float step : {0.013f, 0.21f, 1.7f}) {
    v.eye->transform().SetPosition({step, 1.6f, step * 0.5f});
    v.Build();
    const glm::vec2 now = texelPhase();
    // Within float rounding, or one whole texel round (0.999 against 0.001).
    EXPECT_LT(std::min(std::fabs(now.x - first.x), 1 - std::fabs(now.x - first.x)), 0.02f) << step;
    EXPECT_LT(std::min(std::fabs(now.y - first.y), 1 - std::fabs(now.y - first.y)), 0.02f) << step;
  }
}

// The sky is drawn only where it is more than the horizon colour: the part of the screen
// whose view rays rise. Looking level that is the upper half, looking up all of it, and
// looking down at the ground none; every corner found lies on the screen and on the
// rising side (or on the horizon line itself).
struct SkyCase {
  const char* name;
  float pitch;  // degrees, down positive (Unity's x rotation)
  int corners;
  float area;  // of the outline, in clip space (the screen is 4)
};

class RenderSkyOutline : public testing::TestWithParam<SkyCase> {};

TEST_P(RenderSkyOutline, CoversTheScreenWhereTheViewLooksAboveTheHorizon) {
  const SkyCase& c = GetParam();
  View v;
  v.eye->transform().SetEulerAngles({c.pitch, 30, 0});
  v.Build();
  std::array<glm::vec2, 5> corners;
  const int n = v.list.view().SkyOutline(corners);
  ASSERT_EQ(n, c.corners);
  const glm::mat3 toRay = v.list.view().ClipToRay();
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 a = corners[static_cast<size_t>(i)], b = corners[static_cast<size_t>((i + 1) % n)];
    EXPECT_LE(std::fabs(a.x), 1 + 1e-5f);
    EXPECT_LE(std::fabs(a.y), 1 + 1e-5f);
    EXPECT_GT((toRay * glm::vec3(a, 1)).y, -1e-4f) << "corner " << i << " looks below the horizon";
    area += a.x * b.y - b.x * a.y;
  }
  EXPECT_NEAR(area * 0.5f, c.area, 0.02f) << "counter-clockwise, and of the expected size";
}

INSTANTIATE_TEST_SUITE_P(Pitches, RenderSkyOutline,
                         testing::ValuesIn(std::vector<SkyCase>{
                             {"Level", 0, 4, 2},
                             {"LookingUp", -45, 4, 4},
                             {"LookingDownAtTheGround", 60, 0, 0},
                             // Looking a little down, the horizon sits above the middle of the screen.
                             {"SlightlyDown", 15, 4, 2 - 2 * std::tan(glm::radians(15.0f)) * std::sqrt(3.0f)},
                         }),
                         [](const testing::TestParamInfo<SkyCase>& i) { return std::string(i.param.name); });
