#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/SlotMap.h"

namespace eng {

// Names one running routine; stale once it ends or is stopped.
using RoutineId = SlotId;

// A clock that routines can wait on. Scaled and real time are the application clock's own
// (Clock::scaled(), Clock::real()); a kit may add its own stream, bullet time say, and wait
// on it with the same awaitable. A stream must outlive the routines waiting on it: when it
// goes, they are stopped.
class TimeStream {
 public:
  TimeStream() = default;
  TimeStream(const TimeStream&) = delete;
  TimeStream& operator=(const TimeStream&) = delete;
  virtual ~TimeStream();
  virtual double Now() const = 0;
};

// What a suspended routine waits for. Shared by a routine and every routine it awaits, so
// the runner only ever looks at the innermost one.
struct RoutineWait {
  enum class Kind { None, Timed, NextFrame, Until };
  Kind kind = Kind::None;
  const TimeStream* stream = nullptr;  // Timed: the clock it counts in
  double due = 0;       // Timed: the stream reading to resume at
  int64_t frame = 0;    // NextFrame: the frame that asked
  std::function<bool()> until;
  std::coroutine_handle<> leaf;  // the innermost suspended frame to resume
};

// A timed routine: a C++20 coroutine owned by a component and driven by the application's
// routine runner. Bodies are member functions taking their parameters by value; they
// must not capture locals by reference in lambdas that outlive a suspension.
//
//   Routine Typing::TypeIn() {
//     co_await WaitSeconds(startdelay);
//     ...
//   }
//
// A routine may co_await another routine; the inner one runs to completion first.
class Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;  // set by the runner (root) or by the awaiting parent
    std::coroutine_handle<> parent;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto parent = h.promise().parent;
        return parent ? parent : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }
  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the caller.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    handle_.promise().parent = caller;
    handle_.promise().wait = caller.promise().wait;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait::Kind kind;
  const TimeStream* stream = nullptr;  // Timed: null means the scaled clock
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);  // fills the wait
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of the given clock, resuming in the first routine phase at or
// after the due reading.
inline detail::WaitAwaiter WaitSeconds(double s, const TimeStream& stream) {
  return {RoutineWait::Kind::Timed, &stream, s, {}};
}
// Waits this many seconds of scaled time: frozen while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(double s) { return {RoutineWait::Kind::Timed, nullptr, s, {}}; }
// Waits this many seconds of real time, paused or not.
detail::WaitAwaiter WaitRealSeconds(double s);
// Resumes in the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame, nullptr, 0, {}}; }
// Resumes in the first routine phase in which the condition holds (at once if it holds now).
// The condition is a named local of the routine: g++ 12 destroys the temporaries of a
// co_await expression a second time when the routine is stopped while it waits there, so a
// condition made in the expression and holding a shared pointer (a scene load's operation)
// frees what it points to while its owner still uses it.
inline detail::WaitAwaiter WaitUntil(const std::function<bool()>& condition) {
  return {RoutineWait::Kind::Until, nullptr, 0, condition};
}
void WaitUntil(std::function<bool()>&& condition) = delete;

}  // namespace eng
