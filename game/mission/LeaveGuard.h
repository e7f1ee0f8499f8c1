#pragma once

// Leaving the mission (restart, next, home) and resuming from pause each run a countdown
// during which the panels' buttons stay live under the loading screen; a second tap must not
// start a second countdown (or, on next, skip a level). The phone's back key opens the pause
// panel of a level in play and resumes a paused one, and does nothing anywhere else.
class LeaveGuard {
 public:
  enum class Kind { Resume, Leave };
  // False, with a line naming the control, when a leave is under way, or a resume is asked
  // for during another.
  bool Begin(const char* control, Kind kind);
  // The resume countdown has ended: play goes on and may be paused (and resumed) again.
  void Resumed() { resuming_ = false; }

  enum class BackKey { Nothing, Pause, Resume };
  struct Screen {
    bool pausePanelOpen = false;
    bool running = false;            // the time scale is above 0
    bool ended = false;              // the mission's ending is decided
    bool pauseButtonShown = false;   // the pause button is on screen
  };
  BackKey OnBackKey(const Screen& screen) const;

  bool leaving() const { return leaving_; }
  bool resuming() const { return resuming_; }

 private:
  bool leaving_ = false, resuming_ = false;
};
