#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "apps/game/AutopilotBrain.h"
#include "engine/core/Random.h"

// How the autopilot plays: the expert reacts the frame it sees someone and turns as fast as
// the look axis allows; the person plays the way balance should be measured.
enum class AutopilotStyle { Expert, Person };

// A person's eyes and thumb between what the autopilot sees and what it does. Before the
// brain decides, an enemy that just came into sight stays unnoticed for a reaction time
// (now and then a longer hesitation), and every aim point is moved by the hand's error: a
// new target is first overshot, the error swings back and settles, and a small tremor stays.
// After the brain, the look axes are held to what a thumb turns: a top speed, reached after
// a short push. Its own generator, seeded from the run's seed, makes every choice, so a
// seed replays the same person without touching the game's random sequence.
class AutopilotPerson {
 public:
  static constexpr double kReactionSeconds = 0.25;
  static constexpr double kReactionSpread = 0.06;  // ± round the reaction time, drawn per sighting
  // Now and then a person looks twice before doing anything.
  static constexpr float kHesitationChance = 0.15f;
  static constexpr float kHesitationMin = 0.3f, kHesitationMax = 0.7f;
  // Out of sight this long, an enemy coming back is a new sighting; shorter gaps are a
  // sight line flickering past a post.
  static constexpr double kForgetSeconds = 1.0;
  // A thumb on the look pad turns the view this fast at most, and takes this long from
  // rest to that speed; it stops at once.
  static constexpr float kThumbDegreesPerSecond = 140;
  static constexpr double kThumbPushSeconds = 0.12;
  // A new target is overshot by this share of the turn to it (drawn between the two), the
  // error swinging back and forth at this rate while it decays over the settle time.
  static constexpr float kOvershootMin = 0.1f, kOvershootMax = 0.3f;
  static constexpr float kMaxOvershootDegrees = 12;
  static constexpr float kSwingHertz = 1.6f;
  static constexpr float kSettleSeconds = 0.35f;
  // What stays once it has settled: a slow drift of about this many degrees.
  static constexpr float kTremorDegrees = 0.6f;

  explicit AutopilotPerson(uint64_t seed);

  // Before the brain: enemies not yet noticed read as out of sight, and each aim point
  // lies where the hand's error puts it.
  void Perceive(double now, AutopilotBrain::Observation& seen);
  // After the brain: a new target kicks the hand's error, and the look axes are held to the
  // thumb's speed for the time since the last frame.
  void Move(double now, const AutopilotBrain::Observation& seen, AutopilotBrain::Intent& intent);
  // Forgets every sighting and the error (the autopilot let go of the controls).
  void Reset();

  // The hand's error now, in degrees to the right and up.
  float errorYaw() const { return yaw_; }
  float errorPitch() const { return pitch_; }

  static bool ParseStyle(std::string_view text, AutopilotStyle& out);
  static const char* Name(AutopilotStyle style);

 private:
  struct Sighting {
    uint64_t id = 0;
    double noticedAt = 0;  // in sight for the brain from then on
    double lastSeen = 0;
  };
  void Kick(const AutopilotBrain::Observation& seen, const eng::Vector3& aim);
  void Settle(double dt);

  eng::Random random_;
  std::vector<Sighting> sightings_;
  double lastNow_ = -1;
  double dt_ = 0;
  // The overshoot swinging out (amplitude, phase time) and the tremor's slow drift.
  float kickYaw_ = 0, kickPitch_ = 0;
  double sinceKick_ = 1e9;
  float tremorYaw_ = 0, tremorPitch_ = 0, tremorToYaw_ = 0, tremorToPitch_ = 0;
  double tremorTurnAt_ = 0;
  float yaw_ = 0, pitch_ = 0;
  uint64_t target_ = 0;          // the enemy aimed at, by id; 0 for none
  float lookX_ = 0, lookY_ = 0;  // the thumb's last push, as axes
};
