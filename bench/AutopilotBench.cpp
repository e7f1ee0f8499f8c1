#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "apps/game/Autopilot.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "kit/combat/DamageReceiver.h"

namespace {

class BenchFoe : public DamageReceiver {
  ENG_COMPONENT(BenchFoe)
 public:
  float hitPoints = 100;
  void ApplyDamage(float damage, eng::Transform*, bool) override { hitPoints -= damage; }
  float hitPointsLeft() const override { return hitPoints; }
};

}  // namespace

ENG_DEFINE_COMPONENT(BenchFoe, Component) {}

namespace {

// The autopilot's look and decision on a frame with a player and 25 enemies in a ring
// round it, a third of them behind cover: the sight rays, the HUD reads, the choice and
// the fingers, without the frame around them.
void BM_AutopilotTick(benchmark::State& state) {
  eng::Log::SetConsole(false);
  eng::ApplicationOptions options;
  options.dataDir = (std::filesystem::temp_directory_path() / "sh-bench-autopilot").string();
  options.logToFile = false;
  options.headless = true;
  eng::Application app(options);
  eng::GameObject* player = eng::GameObject::Create("Player");
  player->SetTag("Player");
  player->AddComponent<BenchFoe>();
  eng::GameObject* camera = eng::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetParent(&player->transform(), false);
  camera->transform().SetLocalPosition({0, 1.6f, 0});
  for (int i = 0; i < 25; ++i) {
    float a = static_cast<float>(i) * 0.25f;
    eng::GameObject* o = eng::GameObject::Create("Enemy " + std::to_string(i));
    o->SetTag("Enemy");
    o->SetLayer(13);
    o->transform().SetPosition({30 * std::sin(a), 0, 30 * std::cos(a)});
    o->AddComponent<eng::BoxCollider>()->SetSize({0.8f, 1.8f, 0.8f});
    o->AddComponent<BenchFoe>();
    if (i % 3 == 0) {
      eng::GameObject* cover = eng::GameObject::Create("Cover");
      cover->transform().SetPosition({20 * std::sin(a), 1, 20 * std::cos(a)});
      cover->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 0.5f});
    }
  }
  app.RunFrames(2);
  Autopilot pilot;
  double now = 0;
  for (auto _ : state) {
    now += 1.0 / 60;
    pilot.Tick(now);
  }
}
BENCHMARK(BM_AutopilotTick);

}  // namespace
