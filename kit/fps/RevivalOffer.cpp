/*
 * Steps through a table of ring fills, each held for its own time, until the offer is taken or the
 * last step is spent. Open comes first: while closed, the other calls change nothing.
 */
#include "kit/fps/RevivalOffer.h"

#include <iterator>

namespace {

struct Step {
  float fill;
  double seconds;
};
constexpr Step kSteps[] = {{0.2f, 0.2}, {0.3f, 0.2},  {0.4f, 0.2}, {0.5f, 0.2},  {0.6f, 0.2},
                           {0.7f, 0.2}, {0.75f, 0.2}, {0.8f, 0.2}, {0.85f, 0.2}, {0.98f, 0.5}};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));
// A step's time is whole frames: what is left below this is spent.
constexpr double kSpent = 1e-6;

}  // namespace

void RevivalOffer::Open() {
  state_ = State::Counting;
  step_ = 0;
  left_ = kSteps[0].seconds;
}

RevivalOffer::Progress RevivalOffer::Advance(double realSeconds, bool videoOnScreen) {
  Progress out;
  if (state_ == State::Closed) return out;
  if (state_ == State::WaitingForVideo) {
    if (videoOnScreen) return out;
    // Falls through to the countdown, so this call's time already counts against the step that the
    // video interrupted.
    state_ = State::Counting;
    out.videoClosed = true;
  }
  left_ -= realSeconds;
  if (left_ > kSpent) return out;
  // The overshoot of one step is not carried into the next.
  if (++step_ == kStepCount) {
    state_ = State::Closed;
    out.ranOut = true;
    return out;
  }
  // A frame of 0.5 s in a 0.2 s step moves on by one step, which still gets its full time.
  left_ = kSteps[step_].seconds;
  out.stepped = true;
  return out;
}

void RevivalOffer::VideoStarted() {
  if (state_ == State::Counting) state_ = State::WaitingForVideo;
}

bool RevivalOffer::Take() {
  // Take closes the offer, so a second call before the next Open gets false.
  if (state_ == State::Closed) return false;
  state_ = State::Closed;
  return true;
}

float RevivalOffer::ringFill() const { return open() ? kSteps[step_].fill : 0.0f; }
