/*
 * Keeps the most recent effects in one fixed ring shared by all the calls here. Spawn stamps each
 * effect with the clock's time and its kind's life, overwriting the oldest once the ring is full.
 * Live copies out those still within their life, so expired ones are skipped on reading, not
 * removed.
 */
#include "engine/render/Effects.h"

#include <array>

#include "engine/core/Clock.h"

namespace eng {
namespace {
struct Ring {
  std::array<Effect, Effects::kCapacity> items{};
  size_t next = 0, size = 0;
};
Ring& ring() {
  static Ring r;
  return r;
}
bool Alive(const Effect& e, double now) { return now - e.born <= e.life && now >= e.born; }
}  // namespace

float Effects::LifeOf(EffectKind kind) {
  switch (kind) {
    case EffectKind::MuzzleFlash: return 0.06f;
    case EffectKind::Tracer: return 0.08f;
    case EffectKind::HitSpark: return 0.15f;
    case EffectKind::Explosion: return 0.9f;
    case EffectKind::Blood: return 0.35f;
  }
  return 0.1f;
}

void Effects::Spawn(EffectKind kind, const Vector3& from, const Vector3& to, float size) {
  Ring& r = ring();
  r.items[r.next] = Effect{kind, from, to, size, Time::time(), LifeOf(kind)};
  r.next = (r.next + 1) % kCapacity;
  if (r.size < kCapacity) ++r.size;
}

void Effects::Live(std::vector<Effect>& out) {
  out.clear();
  const Ring& r = ring();
  const double now = Time::time();
  // The oldest entry. After 3 spawns it is (3 + 512 - 3) % 512 = 0; in a full ring with next at 3
  // it is 3.
  const size_t first = (r.next + kCapacity - r.size) % kCapacity;
  for (size_t i = 0; i < r.size; ++i) {
    const Effect& e = r.items[(first + i) % kCapacity];
    if (Alive(e, now)) out.push_back(e);
  }
}

size_t Effects::LiveCount() {
  std::vector<Effect> live;
  Live(live);
  return live.size();
}

void Effects::Clear() {
  ring().size = 0;
  ring().next = 0;
}

}  // namespace eng
