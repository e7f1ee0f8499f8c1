#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DueQueue.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SlotMap.h"

namespace eng {

class Clock;
class Component;

// Drives every timed routine of the application. Timed waits sit in one due queue per time
// stream, so a frame costs only the routines that are due.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Clock& clock);
  ~RoutineRunner();

  RoutineId Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineId id);
  bool IsRunning(RoutineId id) const;
  const std::string* NameOf(RoutineId id) const;
  // Resumes every routine whose wait is over, in the routine phase of the frame.
  void Tick();
  void StopAll();
  size_t runningCount() const { return entries_.size(); }
  // A time stream is going away: the routines waiting on it stop.
  void ForgetStream(const TimeStream& stream);

 private:
  struct Entry {
    bool running = false;  // inside resume(): destroying the frame must wait
    bool stopRequested = false;
    HandleId owner;
    std::string name;
    Routine::Handle root;
    RoutineWait wait;
  };
  struct StreamQueue {
    const TimeStream* stream;  // null once the stream is gone
    DueQueue<RoutineId> waits;
  };

  void Resume(RoutineId id);
  // Files the routine under the wait it just suspended on, or frees it when it finished.
  void Park(RoutineId id);
  void Free(RoutineId id);
  DueQueue<RoutineId>& QueueOf(const TimeStream& stream);

  const Clock& clock_;
  SlotMap<Entry> entries_;  // stable: routines hold pointers to their entry's wait
  // Boxed, so a queue stays put while a routine it resumed adds another stream.
  std::vector<std::unique_ptr<StreamQueue>> timed_;
  bool ticking_ = false;
  std::vector<RoutineId> nextFrame_, until_, scratch_;
};

}  // namespace eng
