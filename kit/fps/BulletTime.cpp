/*
 * Keeps bullet time's on/off state and works out, frame by frame, the time scale, physics step and
 * effect cues for the caller to apply. Toggle and the timed spell only switch `active`; Advance
 * does the gliding.
 */
#include "kit/fps/BulletTime.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kGlidePerSecond = 3;
// Near full speed the glide snaps to it, rather than creeping the last few hundredths.
constexpr float kSnap = 0.05f;

float MoveTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}
}  // namespace

float BulletTime::Toggle() {
  active = !active;
  return active ? std::max(moveSpeed, 1.0f) : 1.0f;
}

BulletTime::Step BulletTime::Advance(float scale, float scaledDelta, bool restarting) {
  Step s;
  s.timeScale = scale;
  if (scale <= 0 || restarting) return s;
  s.applies = true;
  s.fixedStep = baseFixedStep * scale;
  // Scaled time slows the glide along with the world: at scale 0.5, a real 0.02 s frame moves it
  // by 0.03.
  const float step = kGlidePerSecond * scaledDelta;
  if (active) {
    s.enterFx = !fxPlayed;
    fxPlayed = true;
    s.timeScale = MoveTowards(scale, speed, step);
  } else {
    // Clearing fxPlayed right after makes the exit cue last a single step.
    s.exitFx = fxPlayed;
    fxPlayed = false;
    s.timeScale = std::fabs(1 - scale) > kSnap ? MoveTowards(scale, 1, step) : 1.0f;
  }
  return s;
}

bool BulletTime::StartTimed(double now, float duration) {
  if (active || timed_) return false;
  timed_ = true;
  active = true;
  until_ = now + duration;
  return true;
}

bool BulletTime::TimedRunning(double now) {
  if (now < until_) return true;
  active = false;
  timed_ = false;
  return false;
}
