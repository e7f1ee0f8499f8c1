// The first-person rig's own share of a frame: the walker's step (posture, sprint, the
// mover's sweeps and ground check, falls) among a level's worth of cover.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "kit/fps/PlayerInput.h"
#include "kit/fps/Walker.h"

using namespace eng;

namespace {

class BenchInput : public PlayerInput {
  ENG_COMPONENT(BenchInput)
};

}  // namespace

ENG_DEFINE_COMPONENT(BenchInput, eng::Component) {}

namespace {

ApplicationOptions Quiet() {
  Log::SetConsole(false);
  ApplicationOptions o;
  o.dataDir = (std::filesystem::temp_directory_path() / "sh-bench-rig").string();
  o.logToFile = false;
  return o;
}

// One walker step, walking and turning on open ground (0) or through a yard of 500 boxes it
// keeps bumping into (500), crouching now and then under nothing (the stand-up check runs).
void BM_WalkerStepAmongCover(benchmark::State& state) {
  Application app(Quiet());
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({50, -0.5f, 50});
  ground->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* o = GameObject::Create("Cover");
    o->transform().SetPosition({2 + 4 * static_cast<float>(i % 25), 1, 2 + 5 * static_cast<float>(i / 25)});
    o->AddComponent<BoxCollider>()->SetSize({1.5f, 2, 0.5f});
  }
  GameObject* player = GameObject::Create("Player");
  player->SetLayer(8);
  player->transform().SetPosition({50, 0.05f, 50});
  player->AddComponent<CharacterMover>()->layerMask = ~(1 << 8);
  auto* input = player->AddComponent<BenchInput>();
  auto* walker = player->AddComponent<Walker>();
  player->AddComponent<CapsuleCollider>();
  app.Advance(0.25);
  input->moveY = 1;
  int i = 0;
  for (auto _ : state) {
    ++i;
    input->crouchHold = i % 240 < 60;
    input->sprintHold = i % 300 > 150;
    player->transform().SetRotation(math::AngleAxis(0.5f * static_cast<float>(i), {0, 1, 0}));
    walker->Update();
  }
  state.counters["moving"] = walker->moving;
}
BENCHMARK(BM_WalkerStepAmongCover)->Arg(0)->Arg(500);

}  // namespace
