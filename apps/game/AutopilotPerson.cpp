/*
 * Puts human delay and error between what is seen and what is done: enemies are noticed late, aim
 * points wobble, and the look axes are limited in speed and build-up. Perceive must run before
 * Move in a frame, because it measures the dt_ that Move uses. A swing that Move starts through
 * Kick on a new target shows from the next Perceive on, when Settle works it into the yaw_ and
 * pitch_ that turn the aim points.
 */
#include "apps/game/AutopilotPerson.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using Activity = AutopilotBrain::Activity;

namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kTwoPi = 6.283185307179586f;
// The first frame has no frame before it to measure; a long stall is not a long swipe.
constexpr double kFirstFrame = 1.0 / 60, kLongestFrame = 0.1;
// The tremor heads for a new offset this often, and gets most of the way in this long.
constexpr double kTremorTurnSeconds = 0.45;
constexpr float kTremorFollowSeconds = 0.3f;

// A hashed name gets its lowest bit set so that it can't be zero, which Move uses for no target.
uint64_t IdOf(const AutopilotBrain::Enemy& e) {
  // Enemies seen without an id (a scene-less test) are told apart by name.
  return e.id ? e.id : std::hash<std::string_view>{}(e.name) | 1;
}

// `point` seen from `eye`, turned `yaw` degrees right and `pitch` degrees up.
eng::Vector3 Turned(const eng::Vector3& eye, const eng::Vector3& point, float yaw, float pitch) {
  // Works in angles so that the distance from the eye stays the same: a point 10 metres ahead
  // turned 2 degrees right moves about 0.35 metres.
  const eng::Vector3 d = point - eye;
  const float length = glm::length(d);
  if (length < 1e-3f) return point;
  const float heading = std::atan2(d.x, d.z) + yaw / kDegrees;
  const float elevation =
      std::clamp(std::asin(std::clamp(d.y / length, -1.0f, 1.0f)) + pitch / kDegrees, -1.55f, 1.55f);
  return eye + length * eng::Vector3(std::sin(heading) * std::cos(elevation), std::sin(elevation),
                                     std::cos(heading) * std::cos(elevation));
}

}  // namespace

// The run's seed, mixed, so the person's draws are not the game's own sequence again.
AutopilotPerson::AutopilotPerson(uint64_t seed) : random_(seed ^ 0x9E3779B97F4A7C15ull) {}

bool AutopilotPerson::ParseStyle(std::string_view text, AutopilotStyle& out) {
  if (text == "expert") out = AutopilotStyle::Expert;
  else if (text == "person") out = AutopilotStyle::Person;
  else return false;
  return true;
}

const char* AutopilotPerson::Name(AutopilotStyle style) {
  return style == AutopilotStyle::Person ? "person" : "expert";
}

void AutopilotPerson::Reset() {
  sightings_.clear();
  // A negative time makes the next Perceive take kFirstFrame, and the huge sinceKick_ below leaves
  // no swing.
  lastNow_ = -1;
  kickYaw_ = kickPitch_ = 0;
  sinceKick_ = 1e9;
  tremorYaw_ = tremorPitch_ = tremorToYaw_ = tremorToPitch_ = 0;
  tremorTurnAt_ = 0;
  yaw_ = pitch_ = 0;
  target_ = 0;
  lookX_ = lookY_ = 0;
}

void AutopilotPerson::Settle(double dt) {
  sinceKick_ += dt;
  const float t = static_cast<float>(sinceKick_);
  // This is 1 at the moment of the kick, then swings to the other side and back while it dies
  // away.
  const float swing = std::exp(-t / kSettleSeconds) * std::cos(kTwoPi * kSwingHertz * t);
  tremorTurnAt_ -= dt;
  if (tremorTurnAt_ <= 0) {
    tremorTurnAt_ = kTremorTurnSeconds;
    tremorToYaw_ = random_.Range(-kTremorDegrees, kTremorDegrees);
    tremorToPitch_ = random_.Range(-kTremorDegrees, kTremorDegrees) * 0.5f;
  }
  // An exponential share keeps the motion alike at different frame rates: a frame of 1/60 second
  // covers about 5% of the gap, 0.45 seconds about 78%.
  const float follow = 1 - std::exp(-static_cast<float>(dt) / kTremorFollowSeconds);
  tremorYaw_ += (tremorToYaw_ - tremorYaw_) * follow;
  tremorPitch_ += (tremorToPitch_ - tremorPitch_) * follow;
  yaw_ = kickYaw_ * swing + tremorYaw_;
  pitch_ = kickPitch_ * swing + tremorPitch_;
}

void AutopilotPerson::Perceive(double now, AutopilotBrain::Observation& seen) {
  dt_ = lastNow_ < 0 ? kFirstFrame : std::clamp(now - lastNow_, 0.0, kLongestFrame);
  lastNow_ = now;
  Settle(dt_);
  for (AutopilotBrain::Enemy& e : seen.enemies) {
    if (!e.inSight) continue;
    const uint64_t id = IdOf(e);
    auto s =
        std::find_if(sightings_.begin(), sightings_.end(), [&](const Sighting& x) { return x.id == id; });
    if (s == sightings_.end()) {
      // Drawn once per sighting; a new draw each frame would keep moving the moment of noticing.
      double reaction = kReactionSeconds + random_.Range(-1.0f, 1.0f) * kReactionSpread;
      if (random_.Value() < kHesitationChance) reaction += random_.Range(kHesitationMin, kHesitationMax);
      sightings_.push_back({id, now + reaction, now});
      // push_back may move the vector's storage, so the iterator is taken again.
      s = sightings_.end() - 1;
    }
    s->lastSeen = now;
    if (now < s->noticedAt) {
      e.inSight = false;
      continue;
    }
    e.aim = Turned(seen.eye, e.aim, yaw_, pitch_);
  }
  // A short break in sight keeps an enemy noticed; after kForgetSeconds it has to be noticed anew,
  // with a fresh delay.
  std::erase_if(sightings_, [&](const Sighting& s) { return now - s.lastSeen > kForgetSeconds; });
}

void AutopilotPerson::Kick(const AutopilotBrain::Observation& seen, const eng::Vector3& aim) {
  const eng::Vector3 d = aim - seen.eye;
  float yaw = AutopilotBrain::YawTo(seen.forward, d);
  float pitch = AutopilotBrain::PitchTo(seen.forward, d);
  const float share = random_.Range(kOvershootMin, kOvershootMax);
  yaw *= share;
  pitch *= share;
  const float size = std::hypot(yaw, pitch);
  // Both angles shrink by the same factor, which caps the size and keeps the direction.
  if (size > kMaxOvershootDegrees) {
    yaw *= kMaxOvershootDegrees / size;
    pitch *= kMaxOvershootDegrees / size;
  }
  kickYaw_ = yaw;
  kickPitch_ = pitch;
  sinceKick_ = 0;
}

void AutopilotPerson::Move(double /*now*/, const AutopilotBrain::Observation& seen,
                           AutopilotBrain::Intent& intent) {
  const bool aiming = intent.activity == Activity::Turning || intent.activity == Activity::Firing ||
                      intent.activity == Activity::Throwing || intent.activity == Activity::Reloading;
  const bool onEnemy = aiming && intent.target >= 0 && intent.target < static_cast<int>(seen.enemies.size());
  const uint64_t target = onEnemy ? IdOf(seen.enemies[intent.target]) : 0;
  if (target && target != target_) Kick(seen, seen.enemies[intent.target].aim);
  target_ = target;

  // The thumb's top speed this frame, as a deflection of the look axes, and how much of it
  // one frame's push adds.
  const float perUnit = std::max(seen.degreesPerUnit, 1e-3f);
  const float top = static_cast<float>(kThumbDegreesPerSecond * dt_) / perUnit;
  const float push = top * static_cast<float>(std::min(1.0, dt_ / kThumbPushSeconds));
  const float was = std::hypot(lookX_, lookY_);
  // Deflection builds up from last frame's by at most `push`, but may drop at once.
  const float cap = std::min(top, was + push);
  const float want = std::hypot(intent.lookX, intent.lookY);
  // As cap is not negative, want is above zero inside, so the divisions hold even when dt_ is 0
  // and the look stops.
  if (want > cap) {
    intent.lookX *= cap / want;
    intent.lookY *= cap / want;
  }
  // The limited values are kept, not the wished ones, since the next frame builds up from them.
  lookX_ = intent.lookX;
  lookY_ = intent.lookY;
}
