#include "engine/render/ShadowSchedule.h"

namespace eng {

bool ShadowSchedule::Due(uint64_t fingerprint, double seconds) {
  if (drawn_ && fingerprint == fingerprint_) return false;
  // A clock that went back (a new steady clock, a test) counts as time enough.
  if (drawn_ && seconds >= drawnAt_ && seconds - drawnAt_ < kInterval) return false;
  drawn_ = true;
  fingerprint_ = fingerprint;
  drawnAt_ = seconds;
  return true;
}

}  // namespace eng
