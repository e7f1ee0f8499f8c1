/*
 * Turns each frame's real duration into scaled time, unscaled time and a backlog of scaled time
 * that is spent in whole fixed steps. BeginFrame banks the time and TakeFixedSteps draws on it, so
 * they run in that order within a frame. The Time functions read the running application's clock,
 * and time() and deltaTime() switch to the fixed readings while a fixed step runs.
 */
#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/DueQueue.h"
#include "engine/core/Log.h"

namespace eng {

void Clock::BeginFrame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  ++frameCount_;
  unscaledDelta_ = realDelta;
  unscaledTime_ += realDelta;
  delta_ = realDelta * timeScale_;
  time_ += delta_;
  // The first frame seeds the average; later ones move it a fifth of the way: 0.020 followed by a
  // 0.030 frame gives 0.022.
  smoothDelta_ = frameCount_ == 1 ? delta_ : smoothDelta_ + (delta_ - smoothDelta_) * 0.2;
  fixedAccumulator_ += delta_;
}

int Clock::TakeFixedSteps() {
  // A long stall must not turn into hundreds of physics steps in one frame.
  constexpr int kMaxSteps = 8;
  int steps = 0;
  // The small slack keeps a frame of exactly one fixed step from rounding to zero steps.
  while (fixedAccumulator_ + kTimeSlack >= fixedDelta_ && steps < kMaxSteps) {
    fixedAccumulator_ -= fixedDelta_;
    fixedTime_ += fixedDelta_;
    ++steps;
  }
  // At the cap, backlog beyond one step is dropped: with 0.02 steps, a 1 s stall runs 8 and cuts
  // the remaining 0.84 to 0.02.
  if (steps == kMaxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, double(fixedDelta_));
  return steps;
}

void Clock::SetTimeScale(float scale) {
  // Written as a negated test so that NaN is refused along with negative values.
  if (!(scale >= 0)) {
    Log::Line(LogLevel::Warning, "time scale ", scale, " refused; keeping ", timeScale_);
    return;
  }
  timeScale_ = scale;
}

void Clock::SetFixedDeltaTime(float dt) {
  if (dt > 0) fixedDelta_ = dt;
}

static Clock& C() { return Application::Current().clock(); }

double Time::time() { return C().inFixedStep() ? C().fixedTime() : C().time(); }
float Time::deltaTime() { return C().inFixedStep() ? C().fixedDeltaTime() : C().deltaTime(); }
double Time::unscaledTime() { return C().unscaledTime(); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime(); }
float Time::timeScale() { return C().timeScale(); }
void Time::SetTimeScale(float scale) { C().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime(); }
float Time::smoothDeltaTime() { return C().smoothDeltaTime(); }
int64_t Time::frameCount() { return C().frameCount(); }
double Time::realtimeSinceStartup() { return C().realtimeSinceStartup(); }
double Time::timeSinceLevelLoad() {
  return C().time() - Application::Current().sceneLoadTime();
}

}  // namespace eng
