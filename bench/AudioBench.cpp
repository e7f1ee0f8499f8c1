#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace {

constexpr int kRate = 22050;
constexpr int kBlock = 1024;  // what SDL_mixer hands the post-mix hook at a time

// Ten seconds of a fight as the mixer sums it: battle music, three rifles firing bursts,
// a shotgun, and a grenade now and then, each shot a noise burst that dies away in a
// quarter of a second, at the volumes the game plays them (1 for its own shots).
std::vector<float> FightMix(int guns) {
  const size_t frames = size_t(10) * kRate;
  std::vector<float> mix(frames);
  for (size_t i = 0; i < frames; ++i) mix[i] = 0.35f * static_cast<float>(std::sin(2 * M_PI * 110 * double(i) / kRate));
  uint32_t seed = 7;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24)) * 2 - 1;
  };
  auto shot = [&](size_t at, float volume, double seconds) {
    const size_t len = size_t(seconds * kRate);
    for (size_t k = 0; k < len && at + k < frames; ++k)
      mix[at + k] += volume * noise() * static_cast<float>(std::exp(-6.0 * double(k) / double(len)));
  };
  for (int g = 0; g < guns; ++g) {
    // Bursts of six shots 0.1 s apart, one burst every 1.3 s, each gun a little later.
    for (double t = 0.2 * g; t < 10; t += 1.3)
      for (int s = 0; s < 6; ++s) shot(size_t((t + 0.1 * s) * kRate), g == 0 ? 1.0f : 0.6f, 0.3);
  }
  for (double t = 0.5; t < 10; t += 2.1) shot(size_t(t * kRate), 0.8f, 0.5);  // the shotgun
  for (double t = 3; t < 10; t += 4) shot(size_t(t * kRate), 1.0f, 1.8);      // grenades
  return mix;
}

// The limiter over a fight: how long a block takes, how many samples a second would have
// clipped without it, and how many leave over the ceiling with it (none).
void MasterBusFight(benchmark::State& state) {
  const std::vector<float> fight = FightMix(static_cast<int>(state.range(0)));
  std::vector<float> work(fight.size());
  eng::PeakLimiter::Counts counts;
  float loudestOut = 0;
  for (auto _ : state) {
    state.PauseTiming();
    work = fight;
    eng::PeakLimiter limiter(kRate);
    state.ResumeTiming();
    for (size_t at = 0; at < work.size(); at += kBlock)
      limiter.Process(work.data() + at, std::min<size_t>(kBlock, work.size() - at));
    benchmark::DoNotOptimize(work.data());
    counts = limiter.counts();
  }
  for (float s : work) loudestOut = std::max(loudestOut, std::fabs(s));
  const double seconds = double(fight.size()) / kRate;
  state.counters["clip_per_s_before"] = double(counts.overFullScale) / seconds;
  state.counters["limited_pct"] = 100.0 * double(counts.limited) / double(counts.samples);
  state.counters["loudest_in"] = counts.peakIn;
  state.counters["loudest_out"] = loudestOut;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fight.size()));
}

}  // namespace

BENCHMARK(MasterBusFight)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);
