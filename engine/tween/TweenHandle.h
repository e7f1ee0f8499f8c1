#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRecord.h"

namespace eng {

class GameObject;

// Names one tween and sets it up, chained: Tween::Move(o, to, 1).SetEase(Ease::OutQuad).
// A handle outlives its tween harmlessly: once the tween has ended every call does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Seconds before it starts to move; its start value is taken when the delay is over.
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // `count` runs of the tween's length in all (-1: forever); PingPong turns back on every
  // other run, so a count of 2 goes there and back.
  TweenHandle& SetLoop(LoopType type, int count = -1);
  // Counts real time, so it runs while the game is paused at time scale 0.
  TweenHandle& SetIgnoreTimeScale(bool on = true);
  TweenHandle& SetOnComplete(std::function<void()> onComplete);
  // Calls `method` on the target's components through the class tables at the end.
  TweenHandle& SetOnCompleteMessage(GameObject& target, std::string method, const MethodArg& arg = {});
  TweenHandle& SetId(int id);
  TweenHandle& SetId(std::string id);
  // Starts from this value rather than from where the target is when the delay ends.
  TweenHandle& SetFrom(float from);
  TweenHandle& SetFrom(const Vector3& from);
  TweenHandle& SetFrom(const Color& from);

  bool IsActive() const { return record() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  // Stops it where it is, without its completion.
  void Kill();

 private:
  friend class TweenModule;
  explicit TweenHandle(SlotId id) : id_(id) {}
  TweenRecord* record() const;

  SlotId id_;
};

}  // namespace eng
