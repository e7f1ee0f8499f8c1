#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/DueQueue.h"
#include "engine/core/Handle.h"

namespace eng {

class Component;
struct MethodInfo;

// Delayed and repeating calls by method name, due on the scaled clock. Calls fire in
// (due time, order of scheduling) order; a call scheduled while a pass runs waits for the
// next pass, a repeat is rescheduled at due + interval so it never drifts, and a call whose
// component is gone is dropped.
class Scheduler {
 public:
  void Schedule(Component& target, const MethodInfo& method, double due, float repeat);
  // Fires everything due at or before `now`.
  void RunDue(double now);
  void Cancel(const Component& target, std::string_view method = {});
  bool IsPending(const Component& target, std::string_view method = {}) const;
  size_t pendingCount() const { return calls_.size() - cancelled_; }
  void Clear();
  // The due time of the earliest pending call, or a negative number when none is pending.
  double NextDue() const;

 private:
  struct Call {
    HandleId target;
    Component* component = nullptr;
    const MethodInfo* method = nullptr;
    float repeat = 0;  // <= 0: once
    bool cancelled = false;
  };
  bool Matches(const Call& c, const Component& target, std::string_view method) const;

  DueQueue<Call> calls_;
  size_t cancelled_ = 0;
};

}  // namespace eng
