#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace eng {

// Readings of the scaled clock are sums of frame deltas; the slack keeps a call due "5 s
// later" from slipping a frame over rounding.
static constexpr double kDueSlack = 1e-7;

void Scheduler::Schedule(Component& target, const MethodInfo& method, double due, float repeat) {
  heap_.push_back({due, nextSeq_++, target.handle(), &target, &method, repeat, false});
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::RunDue(double now) {
  const uint64_t passStart = nextSeq_;
  std::vector<Call> later;  // scheduled during this pass: they wait for the next one
  while (!heap_.empty()) {
    if (heap_.front().due > now + kDueSlack) break;
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Call call = heap_.back();
    heap_.pop_back();
    if (call.seq >= passStart) {
      later.push_back(call);
      continue;
    }
    if (call.cancelled) {
      --cancelled_;
      continue;
    }
    if (!HandleTable::Resolve(call.target) || call.component->destroyPending()) continue;
    if (call.repeat > 0) {
      // Rescheduled before the call, so that the method may cancel its own repeat.
      heap_.push_back({call.due + call.repeat, nextSeq_++, call.target, call.component,
                       call.method, call.repeat, false});
      std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    call.method->call(*call.component, MethodArg{});
  }
  for (Call& c : later) {
    heap_.push_back(c);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
}

bool Scheduler::Matches(const Call& c, const Component& target, std::string_view method) const {
  return !c.cancelled && c.target == target.handle() &&
         (method.empty() || c.method->name == method);
}

void Scheduler::Cancel(const Component& target, std::string_view method) {
  for (Call& c : heap_) {
    if (Matches(c, target, method)) {
      c.cancelled = true;
      ++cancelled_;
    }
  }
  // Cancelled calls sit in the heap until their time comes; sweep once they dominate.
  if (cancelled_ > 64 && cancelled_ * 2 > heap_.size()) {
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [](const Call& c) { return c.cancelled; }),
                heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), Later);
    cancelled_ = 0;
  }
}

bool Scheduler::IsPending(const Component& target, std::string_view method) const {
  return std::any_of(heap_.begin(), heap_.end(),
                     [&](const Call& c) { return Matches(c, target, method); });
}

void Scheduler::Clear() {
  heap_.clear();
  cancelled_ = 0;
}

double Scheduler::NextDue() const {
  double best = -1;
  for (const Call& c : heap_)
    if (!c.cancelled && (best < 0 || c.due < best)) best = c.due;
  return best;
}

}  // namespace eng
