/*
 * Keeps a lagging aim point and the moment the target was taken, from which the wait and the cone
 * width follow. Track is the per-frame entry and picks between Lose, Take and Follow; Ready and
 * SpreadNow then only read the result. Times come from the caller and must share one clock.
 */
#include "kit/combat/SoldierAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"

void SoldierAim::Take(double now, const eng::Vector3& chest) {
  taken_ = true;
  takenAt_ = now;
  point_ = chest;
}

void SoldierAim::Follow(const eng::Vector3& chest, float dt, const Tuning& tuning) {
  if (!taken_) return;
  // Closing a share of the gap each frame: a target moving at v is aimed v × trailTime
  // behind, and a still one is caught up with.
  const float share = tuning.trailTime > 0 ? 1 - std::exp(-std::max(dt, 0.0f) / tuning.trailTime) : 1;
  // With trailTime 0.15 and a 0.016 s frame the share is about 0.10. Being exponential, two half
  // frames close as much of the gap to a still chest as one whole frame.
  point_ += (chest - point_) * share;
}

bool SoldierAim::Ready(double now, const Tuning& tuning) const {
  return taken_ && now - takenAt_ >= tuning.aimTime;
}

// With the default tuning, spread 3 at 40 metres, 0.8 s after the take: settling is 0.68, wide
// 1.68 and far 2, so the cone is about 10 degrees.
float SoldierAim::SpreadNow(float spread, float distance, double now, const Tuning& tuning) const {
  const double since = taken_ ? now - takenAt_ : 0;
  const float settling =
      tuning.settleTime > 0 ? std::clamp(1 - static_cast<float>(since) / tuning.settleTime, 0.0f, 1.0f) : 0;
  const float wide = 1 + (tuning.firstSpread - 1) * settling;
  const float far = 1 + std::max(distance, 0.0f) / tuning.falloffRange;
  return spread * wide * far;
}

bool SoldierAim::Sane(Tuning& t) {
  const Tuning defaults;
  bool sane = true;
  // The range test also throws out NaN and infinity. The lower limit of 1 on falloffRange keeps
  // SpreadNow's division sound.
  auto keep = [&](float& v, float low, float high, float fallback) {
    if (std::isfinite(v) && v >= low && v <= high) return;
    v = fallback;
    sane = false;
  };
  keep(t.aimTime, 0, 10, defaults.aimTime);
  keep(t.settleTime, 0, 60, defaults.settleTime);
  keep(t.firstSpread, 1, 10, defaults.firstSpread);
  keep(t.falloffRange, 1, 10000, defaults.falloffRange);
  keep(t.trailTime, 0, 5, defaults.trailTime);
  keep(t.facingDegrees, 0, 180, defaults.facingDegrees);
  return sane;
}

void SoldierAim::VisitFields(eng::FieldVisitor& v, Tuning& t) {
  v.Field("aimTime", t.aimTime);
  v.Field("settleTime", t.settleTime);
  v.Field("firstSpread", t.firstSpread);
  v.Field("falloffRange", t.falloffRange);
  v.Field("trailTime", t.trailTime);
  v.Field("facingDegrees", t.facingDegrees);
}

bool SoldierAim::Track(bool sees, eng::GameObject& target, const eng::Vector3& chest, double now, float dt,
                       const Tuning& tuning) {
  if (!sees) {
    Lose();
    return false;
  }
  // Lose leaves target_ set, so taken_ has to be tested too: the same target seen again restarts
  // both the aiming wait and the settling.
  if (!taken_ || target_.get() != &target) {
    Take(now, chest);
    target_ = &target;
  } else {
    Follow(chest, dt, tuning);
  }
  return true;
}
