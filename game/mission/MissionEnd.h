#pragma once

// How a mission ends. The first of success and failure to be decided wins: a player dying in
// the seconds after the last kill has already won, and a kill after time ran out does not
// undo the loss. Each refusal says so in the log.
class MissionEnd {
 public:
  enum class Ending { None, Success, Failure };

  Ending ending() const { return ending_; }
  // True when the success sequence is to follow `settime` seconds from now.
  bool DecideSuccess(float settime);
  // True when the failure sequence is to follow; a lost mission (time up) still gets its
  // one sequence, a won one none.
  bool DecideFailure(float settime);
  // The clock has run out: lost from this moment, the sequence asked for later.
  void TimeRanOut();
  // The success sequence pays out only for a decided success (it can be called by name).
  bool MayPayOut() const;

 private:
  Ending ending_ = Ending::None;
  bool failureScheduled_ = false;
};
