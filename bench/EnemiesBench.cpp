// Enemies fighting the player: 25 soldiers on a level with cover, chasing and shooting a
// player who never falls, one logic frame each iteration (physics, navigation, the AI).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/combat/DamageReceiver.h"
#include "kit/enemies/EnemyAI.h"
#include "kit/enemies/EnemyDamage.h"

using namespace eng;

namespace {

// Hits are dropped and the hit points always read 100, so the fight does not wind down however
// many iterations run.
class BenchPlayer : public DamageReceiver {
  ENG_COMPONENT(BenchPlayer)

 public:
  void ApplyDamage(float, Transform*, bool) override {}
  float hitPointsLeft() const override { return 100; }
};

}  // namespace

ENG_DEFINE_COMPONENT(BenchPlayer, DamageReceiver) {}

namespace {

// The centre sits at half the height, 0.9 of 1.8, so an object placed at y = 0 has its feet on the
// ground. Being kinematic, the body is not pulled down by gravity, which matters because the
// ground here has a navigation source but no collider.
void Capsule(GameObject& o, int layer) {
  o.SetLayer(layer);
  auto* c = o.AddComponent<CapsuleCollider>();
  c->SetCenter({0, 0.9f, 0});
  c->SetHeight(1.8f);
  c->SetRadius(0.4f);
  o.AddComponent<Rigidbody>()->SetKinematic(true);
}

void BM_TwentyFiveSoldiersFightThePlayer(benchmark::State& state) {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (std::filesystem::temp_directory_path() / "sh-bench-enemies").string();
  o.logToFile = false;
  Application app(o);
  GameObject* ground = GameObject::Create("Ground");
  auto* g = ground->AddComponent<NavMeshSource>();
  g->shape = NavMeshSource::Shape::Quad;
  g->size = {120, 0, 120};
  for (int i = 0; i < 4; ++i) {
    GameObject* cover = GameObject::Create("Cover");
    // x runs -30, -10, 10, 30; a box 2 high centred at y = 1 rests on the ground.
    cover->transform().SetPosition({-30.0f + 20 * i, 1, 10});
    cover->AddComponent<BoxCollider>()->SetSize({3, 2, 1});
  }
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  Capsule(*player, 8);
  player->AddComponent<BenchPlayer>();
  for (int i = 0; i < 25; ++i) {
    GameObject* e = GameObject::Create("Soldier");
    // Three staggered rows, x from -48 to 48, inside the 120-wide ground: i = 4 gives x = -32, z =
    // 45.
    e->transform().SetPosition({-48.0f + 4 * i, 0, 40.0f + 5 * (i % 3)});
    Capsule(*e, EnemyAI::kOwnLayer);
    e->AddComponent<NavMeshAgent>();
    // Even the nearest row starts at z = 40, well beyond this range.
    e->AddComponent<EnemyAI>()->attackRange = 12;
    e->AddComponent<EnemyDamage>();
  }
  // Into the fight: most are in range and shooting by now, the rest still walking.
  app.RunFrames(600);
  // Nothing is reset between iterations: each frame continues the fight where the last one left
  // it.
  for (auto _ : state) app.RunFrames(1);
}
BENCHMARK(BM_TwentyFiveSoldiersFightThePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
