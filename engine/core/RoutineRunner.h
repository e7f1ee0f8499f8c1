#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class Clock;

// Drives every timed routine of the application. Timed waits sit in one queue per clock,
// ordered by due time, so a frame costs only the routines that are due.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
  ~RoutineRunner();

  RoutineId Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineId id);
  bool IsRunning(RoutineId id) const;
  const std::string* NameOf(RoutineId id) const;
  // Resumes every routine whose wait is over, in the routine phase of the frame.
  void Tick();
  void StopAll();
  size_t runningCount() const { return live_; }

 private:
  struct Entry {
    uint32_t generation = 1;
    bool used = false;
    bool running = false;  // inside resume(): destroying the frame must wait
    bool stopRequested = false;
    HandleId owner;
    Component* component = nullptr;
    std::string name;
    Routine::Handle root;
    RoutineWait wait;
  };
  struct Timed {
    double due;
    uint64_t seq;
    uint32_t slot, generation;
  };
  static bool Later(const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  struct Ticket {
    uint32_t slot, generation;
  };

  bool Valid(uint32_t slot, uint32_t generation) const;
  void Resume(uint32_t slot);
  // Files the routine under the wait it just suspended on, or frees it when it finished.
  void Park(uint32_t slot);
  void Free(uint32_t slot);
  void RunTimed(std::vector<Timed>& heap, double now, uint64_t passStart);

  const Clock& clock_;
  std::deque<Entry> entries_;  // a deque: routines hold pointers to their entry's wait
  std::vector<uint32_t> free_;
  std::vector<Timed> scaled_, real_;
  std::vector<Ticket> nextFrame_, until_;
  std::vector<Ticket> scratch_;
  uint64_t seq_ = 1;
  size_t live_ = 0;
};

}  // namespace eng
