/*
 * Holds the mission's ending, which goes from None to Success or Failure once and is not swapped
 * afterwards. A second flag tells a loss that is only decided from one whose sequence has been
 * granted.
 */
#include "game/mission/MissionEnd.h"

#include "engine/core/Log.h"

using namespace eng;

namespace {

// None would read as "failure" too, so callers use this only once an ending is set.
const char* Name(MissionEnd::Ending e) { return e == MissionEnd::Ending::Success ? "success" : "failure"; }

}  // namespace

bool MissionEnd::DecideSuccess(float settime) {
  if (ending_ != Ending::None) {
    Log::Line(LogLevel::Info, "success ignored: the mission is already ending in ", Name(ending_));
    return false;
  }
  ending_ = Ending::Success;
  Log::Line(LogLevel::Info, "mission won: the success sequence follows in ", settime, " s");
  return true;
}

bool MissionEnd::DecideFailure(float settime) {
  // After TimeRanOut the ending is Failure but failureScheduled_ is still false, so one call gets
  // through.
  if (ending_ == Ending::Success || failureScheduled_) {
    Log::Line(LogLevel::Info, "failure ignored: the mission is already ending in ", Name(ending_));
    return false;
  }
  ending_ = Ending::Failure;
  failureScheduled_ = true;
  Log::Line(LogLevel::Info, "mission lost: the failure sequence follows in ", settime, " s");
  return true;
}

void MissionEnd::TimeRanOut() {
  if (ending_ != Ending::None) return;
  ending_ = Ending::Failure;
  Log::Info("mission lost: time is up");
}

bool MissionEnd::MayPayOut() const {
  if (ending_ == Ending::Success) return true;
  Log::Line(LogLevel::Warning, "OnSucess ignored: the mission has ",
            ending_ == Ending::Failure ? "been lost" : "not been won");
  return false;
}
