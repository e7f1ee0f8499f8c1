/*
 * Applies chained settings to one tween through a slot id instead of a pointer. Each call looks
 * the record up again in the current module, so once the tween has ended, or with no application,
 * it changes nothing and still returns the handle.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenModule.h"

namespace eng {

TweenRecord* TweenHandle::record() const {
  if (!id_) return nullptr;
  TweenModule* m = TweenModule::TryCurrent();
  return m ? m->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenRecord* r = record()) {
    // The negated test refuses NaN along with negatives; isfinite catches infinity, a delay that
    // would never end.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
      Log::Line(LogLevel::Warning, "tween delay ", seconds, " s refused; starting without one");
      seconds = 0;
    }
    r->delay = seconds;
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetLoop(LoopType type, int count) {
  TweenRecord* r = record();
  if (!r) return *this;
  if (type != LoopType::None && (count == 0 || count < -1)) {
    Log::Line(LogLevel::Warning, "tween loop count ", count, " refused; playing once");
    count = 1;
  }
  r->loop = type;
  // The module ends a tween by count only when passes is above 0, so -1 runs on. PingPong with 3
  // ends at the target, with 2 at the start.
  r->passes = type == LoopType::None ? 1 : count;
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool on) {
  if (TweenRecord* r = record()) r->ignoreTimeScale = on;
  return *this;
}

TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  if (TweenRecord* r = record()) r->onComplete = std::move(onComplete);
  return *this;
}

TweenHandle& TweenHandle::SetOnCompleteMessage(GameObject& target, std::string method, const MethodArg& arg) {
  if (TweenRecord* r = record()) {
    r->messageTarget = &target;
    r->message = std::move(method);
    r->messageArg = arg;
    // The raw pointer in arg could go stale while the tween runs, so completion passes on this one
    // instead.
    if (auto* o = std::get_if<GameObject*>(&arg)) r->messageObjectArg = *o;
  }
  return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
  if (TweenRecord* r = record()) {
    r->hasIntId = true;
    r->intId = id;
  }
  return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
  if (TweenRecord* r = record()) r->stringId = std::move(id);
  return *this;
}

TweenHandle& TweenHandle::SetFrom(float from) {
  if (TweenRecord* r = record()) {
    r->from = Vector4(from, 0, 0, 0);
    r->hasFrom = true;
  }
  return *this;
}

TweenHandle& TweenHandle::SetFrom(const Vector3& from) {
  if (TweenRecord* r = record()) {
    // For Rotate the short way is worked out from this value when the delay ends: from 350 to 10
    // becomes 350 to 370, a turn of 20 degrees.
    r->from = Vector4(from, 0);
    r->hasFrom = true;
  }
  return *this;
}

TweenHandle& TweenHandle::SetFrom(const Color& from) {
  if (TweenRecord* r = record()) {
    r->from = Vector4(from.r, from.g, from.b, from.a);
    r->hasFrom = true;
  }
  return *this;
}

void TweenHandle::Kill() {
  // A record was found, so a module exists and TryCurrent cannot return null here.
  if (TweenRecord* r = record()) TweenModule::TryCurrent()->Kill(*r);
}

}  // namespace eng
