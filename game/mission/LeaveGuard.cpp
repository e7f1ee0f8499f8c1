/*
 * Two flags gate the countdowns: a leave may start over a running resume, but nothing starts once
 * leaving_ is set, and no method here clears it.
 */
#include "game/mission/LeaveGuard.h"

#include "engine/core/Log.h"

bool LeaveGuard::Begin(const char* control, Kind kind) {
  const bool leaving = kind == Kind::Leave;
  if (leaving_ || (resuming_ && !leaving)) {
    eng::Log::Line(eng::LogLevel::Info, control, " ignored: ",
                   leaving_ ? "the scene is already being left" : "already resuming");
    return false;
  }
  (leaving ? leaving_ : resuming_) = true;
  return true;
}

LeaveGuard::BackKey LeaveGuard::OnBackKey(const Screen& s) const {
  // Tested before the flags, so an open panel answers Resume even during a countdown.
  if (s.pausePanelOpen) return BackKey::Resume;
  if (s.running && !s.ended && !leaving_ && !resuming_ && s.pauseButtonShown) return BackKey::Pause;
  return BackKey::Nothing;
}
