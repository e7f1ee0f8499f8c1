#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class EffectKind { MuzzleFlash, Tracer, HitSpark, Explosion, Blood };

// A short-lived flash, streak or puff that gameplay code starts and forgets. `from` is where
// it happens; a tracer runs from `from` to `to`. Ages count scaled time, so a pause holds
// them on screen.
struct Effect {
  EffectKind kind = EffectKind::HitSpark;
  Vector3 from{0, 0, 0}, to{0, 0, 0};
  float size = 1;
  double born = 0;
  float life = 0.1f;  // seconds
};

// The live effects of the running game. Starting one never allocates once the ring is
// full: the oldest effect makes room. Headless runs keep them too (tests read them), the
// window draws them.
class Effects {
 public:
  static constexpr size_t kCapacity = 512;

  static void Spawn(EffectKind kind, const Vector3& from, const Vector3& to, float size = 1);
  static void Spawn(EffectKind kind, const Vector3& at, float size = 1) { Spawn(kind, at, at, size); }
  // Effects still alive at the clock's time now, oldest first.
  static void Live(std::vector<Effect>& out);
  static size_t LiveCount();
  static void Clear();
  // How long each kind lasts by default.
  static float LifeOf(EffectKind kind);
};

}  // namespace eng
