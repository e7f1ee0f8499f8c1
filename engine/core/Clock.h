#pragma once
#include <cstdint>

#include "engine/core/Routine.h"

namespace eng {

// Scaled and unscaled game time from one source. The runner advances it once per frame by
// the frame's real duration: the wall in the window, a fixed step headless and in tests.
class Clock {
 public:
  // Starts a frame that lasted `realDelta` seconds.
  void BeginFrame(double realDelta);
  // Fixed steps: how many to run this frame, after accumulating the scaled delta.
  int TakeFixedSteps();

  double time() const { return time_; }
  float deltaTime() const { return static_cast<float>(delta_); }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  float fixedDeltaTime() const { return fixedDelta_; }
  void SetFixedDeltaTime(float dt);
  double fixedTime() const { return fixedTime_; }
  float smoothDeltaTime() const { return static_cast<float>(smoothDelta_); }
  int64_t frameCount() const { return frameCount_; }
  double realtimeSinceStartup() const { return unscaledTime_; }
  // While a fixed step runs, deltaTime reads as the fixed delta.
  void SetInFixedStep(bool on) { inFixedStep_ = on; }
  bool inFixedStep() const { return inFixedStep_; }

  // The two clocks routines wait on by default.
  const TimeStream& scaled() const { return scaled_; }
  const TimeStream& real() const { return real_; }

 private:
  struct Stream final : TimeStream {
    explicit Stream(const double& reading) : reading_(reading) {}
    double Now() const override { return reading_; }
    const double& reading_;
  };
  double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
  double smoothDelta_ = 0, fixedAccumulator_ = 0, fixedTime_ = 0;
  float timeScale_ = 1, fixedDelta_ = 0.02f;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  Stream scaled_{time_}, real_{unscaledTime_};
};

// The running application's clock, as the game's scripts read it.
class Time {
 public:
  static double time();
  static float deltaTime();
  static double unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static float smoothDeltaTime();
  static int64_t frameCount();
  static double realtimeSinceStartup();
  static double timeSinceLevelLoad();
};

}  // namespace eng
