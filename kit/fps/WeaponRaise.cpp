/*
 * Turns a held button into a raised or lowered weapon, acting once on each press and once on each
 * release.
 */
#include "kit/fps/WeaponRaise.h"

void WeaponRaise::SetMode(int mode) {
  static constexpr float kDelays[] = {0.0f, 999.0f, 0.4f};
  if (mode >= 0 && mode <= 2) delay = kDelays[mode];
}

void WeaponRaise::Update(bool canRaise, bool prone, float now, float timeScale) {
  if (canRaise) {
    if (!holding) {
      pressedAt = now;
      holding = true;
      releaseSeen = false;
      if (releasedAt - now < delay * timeScale) raised = !raised;
    }
  } else if (!releaseSeen) {
    releasedAt = now;
    releaseSeen = true;
    holding = false;
    // With a delay of 0.4 at full time scale, a 0.3 s hold leaves the weapon as the press set it;
    // a 0.5 s hold lowers it.
    if (now - pressedAt > delay * timeScale) raised = false;
  }
  if (prone) raised = false;
  if (!raised) {
    if (!lowerRecorded_) {
      loweredAt = now;
      lowerRecorded_ = true;
    }
  } else {
    lowerRecorded_ = false;
  }
}
