/*
 * Keeps delayed method calls in one queue ordered by due time. Cancel only marks calls, and
 * cancelled_ counts the marked ones still queued; RunDue, the sweep and Clear keep that count in
 * step, which pendingCount relies on.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace eng {

void Scheduler::Schedule(Component& target, const MethodInfo& method, double due, float repeat) {
  calls_.Push(due, {target.handle(), &target, &method, repeat, false});
}

void Scheduler::RunDue(double now) {
  calls_.RunDue(now, [&](double due, Call& call) {
    if (call.cancelled) {
      --cancelled_;
      return;
    }
    // The handle is resolved before the raw pointer is used. Returning here also ends a repeat, as
    // nothing is pushed again.
    if (!HandleTable::Resolve(call.target) || call.component->destroyPending()) return;
    // Rescheduled before the call, so that the method may cancel its own repeat.
    if (call.repeat > 0) calls_.Push(due + call.repeat, call);
    call.method->call(*call.component, MethodArg{});
  });
}

// An empty method name matches every call of the target. Calls already cancelled do not match, so
// cancelling twice counts them once.
bool Scheduler::Matches(const Call& c, const Component& target, std::string_view method) const {
  return !c.cancelled && c.target == target.handle() && (method.empty() || c.method->name == method);
}

void Scheduler::Cancel(const Component& target, std::string_view method) {
  calls_.ForEach([&](Call& c) {
    if (Matches(c, target, method)) {
      c.cancelled = true;
      ++cancelled_;
    }
  });
  // Cancelled calls wait in the queue until their time comes; sweep once they dominate.
  if (cancelled_ > 64 && cancelled_ * 2 > calls_.size()) {
    // With 65 cancelled calls, a queue of 129 is swept (130 > 129) but one of 130 is not.
    calls_.RemoveIf([](const Call& c) { return c.cancelled; });
    cancelled_ = 0;
  }
}

bool Scheduler::IsPending(const Component& target, std::string_view method) const {
  bool found = false;
  calls_.ForEach([&](const Call& c) { found = found || Matches(c, target, method); });
  return found;
}

void Scheduler::Clear() {
  calls_.Clear();
  cancelled_ = 0;
}

double Scheduler::NextDue() const {
  return calls_.NextDue([](const Call& c) { return !c.cancelled; });
}

}  // namespace eng
