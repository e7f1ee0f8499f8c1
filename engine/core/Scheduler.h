#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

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
  size_t pendingCount() const { return heap_.size() - cancelled_; }
  void Clear();
  // The due time of the earliest pending call, or a negative number when none is pending.
  double NextDue() const;

 private:
  struct Call {
    double due;
    uint64_t seq;
    HandleId target;
    Component* component;
    const MethodInfo* method;
    float repeat;  // <= 0: once
    bool cancelled;
  };
  static bool Later(const Call& a, const Call& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  bool Matches(const Call& c, const Component& target, std::string_view method) const;

  std::vector<Call> heap_;
  uint64_t nextSeq_ = 1;
  size_t cancelled_ = 0;
};

}  // namespace eng
