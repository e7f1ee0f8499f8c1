#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {

static constexpr double kDueSlack = 1e-7;

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Line(LogLevel::Error, "routine ended by exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

namespace detail {

bool WaitAwaiter::await_ready() const noexcept {
  return kind == RoutineWait::Kind::Until && until && until();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineWait* w = h.promise().wait;
  if (!w) {
    Log::Error("a routine waited without being started with StartRoutine");
    return;
  }
  w->kind = kind;
  w->leaf = h;
  if (kind == RoutineWait::Kind::Until) w->until = std::move(until);
  const Clock& clock = Application::Current().clock();
  // Never due in the past: the runner relies on that to keep its queues in order.
  double wait = seconds > 0 ? seconds : 0;
  if (kind == RoutineWait::Kind::Scaled) w->due = clock.time() + wait;
  if (kind == RoutineWait::Kind::Real) w->due = clock.unscaledTime() + wait;
  if (kind == RoutineWait::Kind::NextFrame) w->frame = clock.frameCount();
}

}  // namespace detail

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineId RoutineRunner::Start(Component& owner, Routine routine, std::string name) {
  if (!routine) return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.used = true;
  e.running = false;
  e.stopRequested = false;
  e.owner = owner.handle();
  e.component = &owner;
  e.name = std::move(name);
  e.root = routine.Release();
  e.wait = RoutineWait{};
  e.wait.leaf = e.root;
  e.root.promise().wait = &e.wait;
  ++live_;
  RoutineId id{slot, e.generation};
  owner.routines_.push_back(id);
  Resume(slot);
  return id;
}

bool RoutineRunner::Valid(uint32_t slot, uint32_t generation) const {
  return slot < entries_.size() && entries_[slot].used && entries_[slot].generation == generation;
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return Valid(id.slot, id.generation) && !entries_[id.slot].stopRequested;
}

const std::string* RoutineRunner::NameOf(RoutineId id) const {
  return Valid(id.slot, id.generation) ? &entries_[id.slot].name : nullptr;
}

void RoutineRunner::Resume(uint32_t slot) {
  {
    Entry& e = entries_[slot];
    e.wait.kind = RoutineWait::Kind::None;
    e.running = true;
    std::coroutine_handle<> leaf = e.wait.leaf;
    leaf.resume();  // may start further routines and grow entries_
  }
  Entry& e = entries_[slot];
  e.running = false;
  Park(slot);
}

void RoutineRunner::Park(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.stopRequested || e.root.done() || e.wait.kind == RoutineWait::Kind::None) {
    Free(slot);
    return;
  }
  switch (e.wait.kind) {
    case RoutineWait::Kind::Scaled:
      scaled_.push_back({e.wait.due, seq_++, slot, e.generation});
      std::push_heap(scaled_.begin(), scaled_.end(), Later);
      break;
    case RoutineWait::Kind::Real:
      real_.push_back({e.wait.due, seq_++, slot, e.generation});
      std::push_heap(real_.begin(), real_.end(), Later);
      break;
    case RoutineWait::Kind::NextFrame:
      nextFrame_.push_back({slot, e.generation});
      break;
    case RoutineWait::Kind::Until:
      until_.push_back({slot, e.generation});
      break;
    case RoutineWait::Kind::None:
      break;
  }
}

void RoutineRunner::Free(uint32_t slot) {
  Entry& e = entries_[slot];
  if (Component* c = static_cast<Component*>(HandleTable::Resolve(e.owner))) {
    auto& list = c->routines_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const RoutineId& r) { return r.slot == slot && r.generation == e.generation; }),
               list.end());
  }
  Routine::Handle root = e.root;
  e.root = {};
  e.used = false;
  e.name.clear();
  e.wait = RoutineWait{};
  if (++e.generation == 0) e.generation = 1;
  free_.push_back(slot);
  --live_;
  if (root) root.destroy();  // runs destructors of the routine's locals, which may log
}

void RoutineRunner::Stop(RoutineId id) {
  if (!Valid(id.slot, id.generation)) return;
  Entry& e = entries_[id.slot];
  if (e.running) {
    e.stopRequested = true;  // freed when its resume() returns
    return;
  }
  Free(id.slot);
}

void RoutineRunner::RunTimed(std::vector<Timed>& heap, double now, uint64_t passStart) {
  // Waits filed during this pass are never due before `now`, so once one reaches the top,
  // everything left that is due was filed during the pass too and waits for the next.
  while (!heap.empty() && heap.front().due <= now + kDueSlack && heap.front().seq < passStart) {
    std::pop_heap(heap.begin(), heap.end(), Later);
    Timed t = heap.back();
    heap.pop_back();
    if (Valid(t.slot, t.generation)) Resume(t.slot);
  }
}

void RoutineRunner::Tick() {
  const int64_t frame = clock_.frameCount();
  const uint64_t passStart = seq_;

  scratch_.swap(nextFrame_);
  nextFrame_.clear();
  for (const Ticket& t : scratch_) {
    if (!Valid(t.slot, t.generation)) continue;
    if (entries_[t.slot].wait.frame >= frame) {
      nextFrame_.push_back(t);  // asked during this very frame
      continue;
    }
    Resume(t.slot);
  }
  scratch_.clear();

  RunTimed(scaled_, clock_.time(), passStart);
  RunTimed(real_, clock_.unscaledTime(), passStart);

  scratch_.swap(until_);
  until_.clear();
  for (const Ticket& t : scratch_) {
    if (!Valid(t.slot, t.generation)) continue;
    Entry& e = entries_[t.slot];
    if (e.wait.until && e.wait.until()) {
      Resume(t.slot);
    } else {
      until_.push_back(t);
    }
  }
  scratch_.clear();
}

void RoutineRunner::StopAll() {
  for (uint32_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].used && !entries_[i].running) Free(i);
  scaled_.clear();
  real_.clear();
  nextFrame_.clear();
  until_.clear();
}

}  // namespace eng
