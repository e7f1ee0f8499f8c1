#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRecord.h"

namespace eng {

class Application;
class GameObject;

// Runs every tween of the application in the tween phase (after routines, before
// LateUpdate). Records live in a pool whose slots are reused, so a frame with a thousand
// tweens running allocates nothing.
class TweenModule : public Module {
 public:
  explicit TweenModule(Application& app);
  ~TweenModule() override;
  // The running application's tween module, or null (with a log line) when there is none.
  static TweenModule* Current();
  static TweenModule* TryCurrent();

  // A new record of this kind, lasting `seconds`; the caller fills in what it acts on.
  TweenRecord& Add(TweenRecord::Kind kind, float seconds);
  TweenHandle HandleOf(const TweenRecord& r) const { return TweenHandle(r.id); }
  TweenRecord* Find(SlotId id);

  template <class Fn>
  void ForEachLive(Fn&& fn) {
    records_.ForEach([&](SlotId, TweenRecord& r) {
      if (r.live) fn(r);
    });
  }
  // Back to its start: the target is put back and the delay counts again.
  void Restart(TweenRecord& r);
  // Ends it now, without its completion.
  void Kill(TweenRecord& r);
  size_t activeCount() const { return live_; }

  void OnTweens() override;

 private:
  void Step(TweenRecord& r, double dt);
  bool TargetAlive(const TweenRecord& r) const;
  void TakeStart(TweenRecord& r);
  void Apply(TweenRecord& r, float eased);
  void Complete(TweenRecord& r);
  void Release(TweenRecord& r);

  Application& app_;
  // Kept across runs, like object handles, so a handle from an earlier run never names a
  // tween of this one; a module empties it when it goes. Records stay put while callbacks
  // add more.
  static inline SlotMap<TweenRecord> records_;
  std::vector<SlotId> freedThisTick_;
  size_t live_ = 0;
  bool ticking_ = false;
  double lastTime_ = 0, lastUnscaledTime_ = 0;
};

}  // namespace eng
