/*
 * Runs coroutines on behalf of components, from the first step to the destruction of the frame.
 * Start makes an entry and resumes the routine at once; when it suspends, the awaiter writes the
 * wait into that entry and Park files the id under it. Tick resumes what is ready, so control
 * circles through Resume and Park until Free ends the routine. The wait lists hold ids, so one
 * left behind by a stopped routine is stale and gets skipped.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace eng {

// Rethrows only to tell the exception types apart. Since nothing leaves this function, the
// coroutine goes on to its final suspend and resume() returns normally to the runner.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Line(LogLevel::Error, "routine ended by exception: ", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

TimeStream::~TimeStream() {
  if (Application* app = Application::TryCurrent()) app->routines().ForgetStream(*this);
}

detail::WaitAwaiter WaitRealSeconds(double s) {
  return {RoutineWait::Kind::Timed, &Application::Current().clock().real(), s, {}};
}

namespace detail {

bool WaitAwaiter::await_ready() const noexcept {
  // A condition that already holds lets the routine go on without suspending.
  return kind == RoutineWait::Kind::Until && until && until();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineWait* w = h.promise().wait;
  if (!w) {
    Log::Error("a routine waited without being started with StartRoutine");
    return;
  }
  w->kind = kind;
  // Resume continues the coroutine that suspended here, which need not be the root.
  w->leaf = h;
  const Clock& clock = Application::Current().clock();
  if (kind == RoutineWait::Kind::Until) w->until = std::move(until);
  if (kind == RoutineWait::Kind::NextFrame) w->frame = clock.frameCount();
  if (kind == RoutineWait::Kind::Timed) {
    w->stream = stream ? stream : &clock.scaled();
    // Never due in the past; a NaN wait counts as none.
    w->due = w->stream->Now() + (seconds > 0 ? seconds : 0);
  }
}

}  // namespace detail

RoutineRunner::RoutineRunner(const Clock& clock) : clock_(clock) {}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineId RoutineRunner::Start(Component& owner, Routine routine, std::string name) {
  // The default id is stale, so the other methods treat it as a routine that has ended.
  if (!routine) return {};
  RoutineId id = entries_.Emplace();
  Entry& e = *entries_.Get(id);
  e.owner = owner.handle();
  e.name = std::move(name);
  e.root = routine.Release();
  e.wait.leaf = e.root;
  e.root.promise().wait = &e.wait;
  // Listed before the first resume: a routine that finishes at once is freed inside Resume, and
  // Free must find the id here to take it out. The id returned may therefore be stale already.
  owner.routines_.push_back(id);
  Resume(id);
  return id;
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  const Entry* e = entries_.Get(id);
  return e && !e->stopRequested;
}

const std::string* RoutineRunner::NameOf(RoutineId id) const {
  const Entry* e = entries_.Get(id);
  return e ? &e->name : nullptr;
}

void RoutineRunner::Resume(RoutineId id) {
  Entry* e = entries_.Get(id);
  // Cleared so that Park can tell whether this step recorded a new wait.
  e->wait.kind = RoutineWait::Kind::None;
  e->running = true;
  e->wait.leaf.resume();  // may start further routines; entries never move
  e->running = false;
  Park(id);
}

DueQueue<RoutineId>& RoutineRunner::QueueOf(const TimeStream& stream) {
  for (auto& q : timed_)
    if (q->stream == &stream) return q->waits;
  timed_.push_back(std::make_unique<StreamQueue>(StreamQueue{&stream, {}}));
  return timed_.back()->waits;
}

void RoutineRunner::Park(RoutineId id) {
  Entry& e = *entries_.Get(id);
  // A requested stop wins over a wait recorded in the same step. Without any wait nothing would
  // resume the routine again, so it is freed too.
  if (e.stopRequested || e.root.done() || e.wait.kind == RoutineWait::Kind::None) return Free(id);
  switch (e.wait.kind) {
    case RoutineWait::Kind::Timed: QueueOf(*e.wait.stream).Push(e.wait.due, id); break;
    case RoutineWait::Kind::NextFrame: nextFrame_.push_back(id); break;
    case RoutineWait::Kind::Until: until_.push_back(id); break;
    case RoutineWait::Kind::None: break;
  }
}

void RoutineRunner::Free(RoutineId id) {
  Entry* e = entries_.Get(id);
  if (!e) return;
  if (Component* c = HandleTable::Get<Component>(e->owner)) std::erase(c->routines_, id);
  // The entry goes before the frame, so a destructor that calls Stop with this id finds it stale
  // instead of destroying the frame twice.
  Routine::Handle root = std::exchange(e->root, {});
  entries_.Remove(id);
  if (root) root.destroy();  // runs destructors of the routine's locals, which may log
}

void RoutineRunner::Stop(RoutineId id) {
  Entry* e = entries_.Get(id);
  if (!e) return;
  if (e->running) {
    e->stopRequested = true;  // freed when its resume() returns
    return;
  }
  Free(id);
}

void RoutineRunner::Tick() {
  const int64_t frame = clock_.frameCount();

  // Swapped out first, because Resume may append to nextFrame_ while this loop runs.
  scratch_.swap(nextFrame_);
  nextFrame_.clear();
  for (RoutineId id : scratch_) {
    Entry* e = entries_.Get(id);
    if (!e) continue;
    // A wait made in frame 10 is kept while frame is 10 and resumed in frame 11.
    if (e->wait.frame >= frame) {
      nextFrame_.push_back(id);  // asked during this very frame
      continue;
    }
    Resume(id);
  }
  scratch_.clear();

  // Index loop: a routine may wait on a stream not seen before, adding a queue.
  ticking_ = true;
  for (size_t i = 0; i < timed_.size(); ++i) {
    StreamQueue* q = timed_[i].get();
    if (!q->stream) continue;
    q->waits.RunDue(q->stream->Now(), [&](double, RoutineId id) {
      if (entries_.Contains(id)) Resume(id);
    });
  }
  ticking_ = false;
  // Streams forgotten during the pass only had their pointer cleared, as RunDue may have been
  // working on that very queue.
  std::erase_if(timed_, [](const auto& q) { return q->stream == nullptr; });

  // Routines that began an Until wait earlier in this Tick are tested here as well; those that
  // begin one during this loop wait for the next Tick.
  scratch_.swap(until_);
  until_.clear();
  for (RoutineId id : scratch_) {
    Entry* e = entries_.Get(id);
    if (!e) continue;
    if (e->wait.until && e->wait.until()) {
      Resume(id);
    } else {
      until_.push_back(id);
    }
  }
  scratch_.clear();
}

void RoutineRunner::ForgetStream(const TimeStream& stream) {
  auto it = std::find_if(timed_.begin(), timed_.end(), [&](const auto& q) { return q->stream == &stream; });
  if (it == timed_.end()) return;
  // Ids are copied out first, since the queue may be erased before the routines are stopped.
  std::vector<RoutineId> waiting;
  (*it)->waits.ForEach([&](RoutineId id) {
    if (entries_.Contains(id)) waiting.push_back(id);
  });
  (*it)->stream = nullptr;
  if (!ticking_) timed_.erase(it);
  if (!waiting.empty())
    Log::Line(LogLevel::Warning, "a time stream went away; stopping the ", waiting.size(), " routine(s) waiting on it");
  for (RoutineId id : waiting) Stop(id);
}

void RoutineRunner::StopAll() {
  std::vector<RoutineId> all;
  entries_.ForEach([&](RoutineId id, Entry& e) {
    // A coroutine may only be destroyed while suspended, so one inside resume() is left out.
    if (!e.running) all.push_back(id);
  });
  for (RoutineId id : all) Free(id);
  timed_.clear();
  nextFrame_.clear();
  until_.clear();
}

}  // namespace eng
