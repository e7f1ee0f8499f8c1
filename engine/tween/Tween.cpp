/*
 * Turns calls for motion, fading or plain values into records in the running application's
 * TweenModule and hands back handles to them. A starter moves nothing itself: it fills in what the
 * record acts on and its values, and the module applies each step later, in its own pass.
 * Stopping, restarting and asking work the other way round, testing live records against an id, an
 * object or both.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

using Kind = TweenRecord::Kind;

namespace {
// Makes a record through the module and lets `fill` set what it acts on.
template <class Fill>
TweenHandle Make(Kind kind, float seconds, Fill&& fill) {
  // Without a module fill never runs: a step callback is dropped, and the setters chained on the
  // empty handle do nothing.
  TweenModule* m = TweenModule::Current();
  if (!m) return {};
  // The module skips a record born in the current frame, so fill and the setters chained after the
  // call are done before the first step.
  TweenRecord& r = m->Add(kind, seconds);
  fill(r);
  return m->HandleOf(r);
}

TweenHandle OnObject(Kind kind, GameObject& o, const Vector3& to, float seconds) {
  return Make(kind, seconds, [&](TweenRecord& r) {
    r.object = o.handle();
    r.to = Vector4(to, 0);
  });
}

template <class Match>
void KillWhere(Match&& match) {
  if (TweenModule* m = TweenModule::Current())
    m->ForEachLive([&](TweenRecord& r) {
      if (match(r)) m->Kill(r);
    });
}

template <class Match>
bool RestartWhere(Match&& match) {
  bool any = false;
  if (TweenModule* m = TweenModule::Current())
    m->ForEachLive([&](TweenRecord& r) {
      if (match(r)) {
        // A tween that has started gets its start value applied at once, so a value tween's onStep
        // runs inside this call. The start taken the first time is kept, not read again.
        m->Restart(r);
        any = true;
      }
    });
  return any;
}

template <class Match>
bool AnyWhere(Match&& match) {
  bool any = false;
  // TryCurrent stays quiet with no application, so asking logs nothing, unlike killing or
  // restarting. A tween still in its delay counts.
  if (TweenModule* m = TweenModule::TryCurrent()) m->ForEachLive([&](TweenRecord& r) { any = any || match(r); });
  return any;
}

auto IntId(int id) {
  // hasIntId keeps tweens that were never given a number from matching, whatever intId holds.
  return [id](const TweenRecord& r) { return r.hasIntId && r.intId == id; };
}
auto StringId(std::string_view id) {
  // This holds a view, so the matcher must be used up before the caller's string goes. An empty id
  // matches nothing, or it would catch tweens with no string id.
  return [id](const TweenRecord& r) { return !id.empty() && r.stringId == id; };
}
template <class Match>
auto OfObject(const GameObject& object, Match match) {
  // Tweens on a component store their object too, so MoveAnchored and Alpha tweens are found by
  // their GameObject.
  return [id = object.handle(), match](const TweenRecord& r) { return r.object == id && match(r); };
}
}  // namespace

TweenHandle Tween::Move(GameObject& o, const Vector3& to, float s) { return OnObject(Kind::Move, o, to, s); }
TweenHandle Tween::MoveLocal(GameObject& o, const Vector3& to, float s) {
  return OnObject(Kind::MoveLocal, o, to, s);
}
TweenHandle Tween::Scale(GameObject& o, const Vector3& to, float s) { return OnObject(Kind::Scale, o, to, s); }
TweenHandle Tween::Rotate(GameObject& o, const Vector3& to, float s) { return OnObject(Kind::Rotate, o, to, s); }
TweenHandle Tween::PunchScale(GameObject& o, const Vector3& amount, float s) {
  return OnObject(Kind::PunchScale, o, amount, s);
}

TweenHandle Tween::MoveAnchored(RectTransform& rect, const Vector3& to, float seconds) {
  return Make(Kind::MoveAnchored, seconds, [&](TweenRecord& r) {
    r.object = rect.gameObject().handle();
    r.component = rect.handle();
    r.to = Vector4(to, 0);
  });
}

TweenHandle Tween::MoveAnchored(RectTransform& rect, const Vector2& to, float seconds) {
  // The depth is read now, not when the delay ends: with z at 5 the target is (x, y, 5), even if z
  // changes meanwhile.
  return MoveAnchored(rect, Vector3(to, rect.anchoredPosition3D().z), seconds);
}

TweenHandle Tween::RotateAround(GameObject& o, const Vector3& axis, float degrees, float seconds) {
  Vector3 a = axis;
  // Normalizing a zero-length axis would divide by zero and put NaN into the rotation.
  if (glm::length(a) < 1e-6f) {
    Log::Line(LogLevel::Warning, "tween on '", o.name(), "': rotation axis is zero; turning about z");
    a = {0, 0, 1};
  }
  return Make(Kind::RotateAround, seconds, [&](TweenRecord& r) {
    r.object = o.handle();
    r.axis = glm::normalize(a);
    // The module multiplies this angle by the progress and never shortens it: 720 degrees at
    // progress 0.5 is one full turn of 360.
    r.to.x = degrees;
  });
}

TweenHandle Tween::Alpha(GameObject& o, float to, float seconds) {
  Component* target = o.GetComponent<CanvasGroup>();
  Kind kind = Kind::AlphaGroup;
  if (!target) {
    kind = Kind::AlphaGraphic;
    target = o.GetComponent<Image>();
    if (!target) target = o.GetComponent<Text>();
  }
  if (!target) {
    Log::Line(LogLevel::Warning, "alpha tween on '", o.name(),
              "': it has no CanvasGroup, Image or Text; only keeping time");
    // Wait applies nothing but still goes through delay, loops and completion, and ends early if
    // the object is destroyed.
    kind = Kind::Wait;
  }
  return Make(kind, seconds, [&](TweenRecord& r) {
    r.object = o.handle();
    if (target) r.component = target->handle();
    r.to.x = to;
  });
}

namespace {
TweenHandle FloatValue(GameObject* owner, float from, float to, float seconds, std::function<void(float)> onStep) {
  return Make(Kind::Value, seconds, [&](TweenRecord& r) {
    // Without an owner the record has no handle for the module to check, so destroying an object
    // that onStep uses does not stop the tween.
    if (owner) r.object = owner->handle();
    r.from.x = from;
    r.to.x = to;
    r.hasFrom = true;
    r.onFloat = std::move(onStep);
  });
}

TweenHandle VectorValue(GameObject* owner, const Vector3& from, const Vector3& to, float seconds,
                        std::function<void(Vector3)> onStep) {
  return Make(Kind::Value3, seconds, [&](TweenRecord& r) {
    if (owner) r.object = owner->handle();
    r.from = Vector4(from, 0);
    r.to = Vector4(to, 0);
    r.hasFrom = true;
    r.onVector = std::move(onStep);
  });
}

TweenHandle ColorValue(GameObject* owner, const Color& from, const Color& to, float seconds,
                       std::function<void(Color)> onStep) {
  return Make(Kind::ValueColor, seconds, [&](TweenRecord& r) {
    if (owner) r.object = owner->handle();
    // Channels go in as r, g, b, a to match the order in which the module turns x, y, z, w back
    // into a Color.
    r.from = Vector4(from.r, from.g, from.b, from.a);
    r.to = Vector4(to.r, to.g, to.b, to.a);
    r.hasFrom = true;
    r.onColor = std::move(onStep);
  });
}
}  // namespace

TweenHandle Tween::Value(float from, float to, float seconds, std::function<void(float)> onStep) {
  return FloatValue(nullptr, from, to, seconds, std::move(onStep));
}
TweenHandle Tween::Value(const Vector3& from, const Vector3& to, float seconds,
                         std::function<void(Vector3)> onStep) {
  return VectorValue(nullptr, from, to, seconds, std::move(onStep));
}
TweenHandle Tween::Value(const Color& from, const Color& to, float seconds, std::function<void(Color)> onStep) {
  return ColorValue(nullptr, from, to, seconds, std::move(onStep));
}
TweenHandle Tween::Value(GameObject& owner, float from, float to, float seconds,
                         std::function<void(float)> onStep) {
  return FloatValue(&owner, from, to, seconds, std::move(onStep));
}
TweenHandle Tween::Value(GameObject& owner, const Vector3& from, const Vector3& to, float seconds,
                         std::function<void(Vector3)> onStep) {
  return VectorValue(&owner, from, to, seconds, std::move(onStep));
}
TweenHandle Tween::Value(GameObject& owner, const Color& from, const Color& to, float seconds,
                         std::function<void(Color)> onStep) {
  return ColorValue(&owner, from, to, seconds, std::move(onStep));
}

void Tween::Kill(int id) { KillWhere(IntId(id)); }
void Tween::Kill(std::string_view id) { KillWhere(StringId(id)); }
bool Tween::Restart(int id) { return RestartWhere(IntId(id)); }
bool Tween::Restart(std::string_view id) { return RestartWhere(StringId(id)); }
bool Tween::IsTweening(int id) { return AnyWhere(IntId(id)); }
bool Tween::IsTweening(std::string_view id) { return AnyWhere(StringId(id)); }

void Tween::Kill(const GameObject& o, int id) { KillWhere(OfObject(o, IntId(id))); }
void Tween::Kill(const GameObject& o, std::string_view id) { KillWhere(OfObject(o, StringId(id))); }
bool Tween::Restart(const GameObject& o, int id) { return RestartWhere(OfObject(o, IntId(id))); }
bool Tween::Restart(const GameObject& o, std::string_view id) { return RestartWhere(OfObject(o, StringId(id))); }
bool Tween::IsTweening(const GameObject& o, int id) { return AnyWhere(OfObject(o, IntId(id))); }
bool Tween::IsTweening(const GameObject& o, std::string_view id) { return AnyWhere(OfObject(o, StringId(id))); }

bool Tween::IsTweening(const GameObject& object) {
  HandleId id = object.handle();
  return AnyWhere([id](const TweenRecord& r) { return r.object == id; });
}

void Tween::CancelAll(const GameObject& object) {
  HandleId id = object.handle();
  // Tweens on child objects carry their own object's handle and go on.
  KillWhere([id](const TweenRecord& r) { return r.object == id; });
}

size_t Tween::ActiveCount() {
  TweenModule* m = TweenModule::TryCurrent();
  // A tween counts from when it is made, delay included, until it is released.
  return m ? m->activeCount() : 0;
}

}  // namespace eng
