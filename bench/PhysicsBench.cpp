// Physics paths the fight leans on: sight lines and shots through a built-up level, and the
// fixed step with a yard full of resting crates and bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

ApplicationOptions Quiet() {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (std::filesystem::temp_directory_path() / "sh-bench-physics").string();
  o.logToFile = false;
  return o;
}

// A ground and 500 colliders on a 25 x 20 grid of a 100 m square: walls, crates, posts and
// barrels, as cover stands in a level.
void BuildLevel() {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({50, -0.5f, 50});
  ground->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
  for (int i = 0; i < 500; ++i) {
    GameObject* o = GameObject::Create("Cover");
    const float x = 2 + 4 * static_cast<float>(i % 25), z = 2 + 5 * static_cast<float>(i / 25);
    o->transform().SetPosition({x, 1, z});
    switch (i % 3) {
      case 0: o->AddComponent<BoxCollider>()->SetSize({1.5f, 2, 0.5f}); break;
      case 1: o->AddComponent<SphereCollider>()->SetRadius(0.6f); break;
      default: o->AddComponent<CapsuleCollider>(); break;
    }
  }
}

// Shots across the level from a walker's eye height in turning directions: some hit
// nearby cover, some cross half the level.
void BM_RaycastAmong500Colliders(benchmark::State& state) {
  Application app(Quiet());
  BuildLevel();
  app.Frame();
  int i = 0, hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const float a = 0.37f * static_cast<float>(i++ % 1000);
    const Vector3 from{50 + 0.5f * static_cast<float>(i % 7), 1.5f, 50 + 0.5f * static_cast<float>(i % 5)};
    hits += Physics::Raycast(from, {std::cos(a), -0.02f, std::sin(a)}, hit, 100);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAmong500Colliders);

// One fixed step with 200 bodies that came to rest in stacks on the ground.
void BM_FixedStepWith200RestingBodies(benchmark::State& state) {
  Application app(Quiet());
  BuildLevel();
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 200; ++i) {
    GameObject* o = GameObject::Create("Crate");
    o->transform().SetPosition({2 + 4 * static_cast<float>(i % 25) + 1.5f, 0.5f + static_cast<float>(i / 25 % 2),
                                2 + 5 * static_cast<float>(i / 25) + 2.5f});
    o->AddComponent<BoxCollider>()->SetSize({0.9f, 0.9f, 0.9f});
    bodies.push_back(o->AddComponent<Rigidbody>());
    bodies.back()->SetMass(10);
  }
  app.Advance(5);  // settle and fall asleep
  PhysicsWorld* physics = PhysicsWorld::Current();
  for (auto _ : state) physics->OnFixedStep();
  int awake = 0;
  for (Rigidbody* rb : bodies) awake += !rb->IsSleeping();
  state.counters["awake"] = awake;
}
BENCHMARK(BM_FixedStepWith200RestingBodies);

}  // namespace
