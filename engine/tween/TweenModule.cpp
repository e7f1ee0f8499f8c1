#include "engine/tween/TweenModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_MODULE(TweenModule);

namespace {
// The simulated clock sums frame lengths that are not exact in binary; a delay or a tween
// counts as over when it is this close to its end.
constexpr double kEndSlack = 1e-6;

template <class T>
T* Resolve(HandleId id) {
  return static_cast<T*>(static_cast<Object*>(HandleTable::Resolve(id)));
}

Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 From3(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// The turn from `from` to `to` the short way round, as an angle to add to `from`.
float ShortTurn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Weighted so that t = 1 gives exactly `b` (a + (b - a) * t can miss it by a rounding step).
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a * (1 - t) + b * t; }
Vector4 Mix(const Vector4& a, const Vector4& b, float t) { return a * (1 - t) + b * t; }

// Shakes out from 0, two and a half swings, shrinking to exactly 0 at t = 1.
float Punch(float t) { return (1 - t) * std::sin(5 * math::kPi * t); }
}  // namespace

TweenModule::TweenModule(Application& app) : app_(app) {
  lastTime_ = app.clock().time();
  lastUnscaledTime_ = app.clock().unscaledTime();
}

TweenModule::~TweenModule() {
  std::vector<SlotId> left;
  records_.ForEach([&](SlotId id, TweenRecord&) { left.push_back(id); });
  for (SlotId id : left) records_.Remove(id);
}

TweenModule* TweenModule::Current() {
  TweenModule* m = Application::Find<TweenModule>();
  if (!m) Log::Error("tween asked for with no application running; ignored");
  return m;
}

TweenModule* TweenModule::TryCurrent() { return Application::Find<TweenModule>(); }

TweenRecord& TweenModule::Add(TweenRecord::Kind kind, float seconds) {
  SlotId id = records_.Emplace();
  TweenRecord& r = *records_.Get(id);
  r.id = id;
  r.live = true;
  r.kind = kind;
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Line(LogLevel::Warning, "tween length ", seconds, " s refused; it ends at once");
    seconds = 0;
  }
  r.duration = seconds;
  r.bornFrame = app_.clock().frameCount();
  ++live_;
  return r;
}

TweenRecord* TweenModule::Find(SlotId id) {
  TweenRecord* r = records_.Get(id);
  return r && r->live ? r : nullptr;
}

void TweenModule::Restart(TweenRecord& r) {
  if (r.started && TargetAlive(r)) Apply(r, 0);
  r.elapsed = 0;
  r.bornFrame = app_.clock().frameCount();
}

void TweenModule::Kill(TweenRecord& r) {
  if (r.live) Release(r);
}

void TweenModule::OnTweens() {
  const Clock& clock = app_.clock();
  double scaled = clock.time() - lastTime_;
  double unscaled = clock.unscaledTime() - lastUnscaledTime_;
  lastTime_ = clock.time();
  lastUnscaledTime_ = clock.unscaledTime();
  int64_t frame = clock.frameCount();

  ticking_ = true;
  // Tweens made by callbacks during this pass join at the end and wait for the next frame.
  const uint32_t count = static_cast<uint32_t>(records_.capacity());
  for (uint32_t slot = 0; slot < count; ++slot) {
    TweenRecord* r = records_.At(slot);
    if (r && r->live && r->bornFrame < frame) Step(*r, r->ignoreTimeScale ? unscaled : scaled);
  }
  ticking_ = false;
  for (SlotId id : freedThisTick_) records_.Remove(id);
  freedThisTick_.clear();
}

void TweenModule::Step(TweenRecord& r, double dt) {
  if (!TargetAlive(r)) {
    Release(r);  // the object is gone, and so is everything it was waiting for
    return;
  }
  r.elapsed += dt;
  if (r.elapsed < r.delay - kEndSlack) return;
  if (!r.started) {
    TakeStart(r);
    r.started = true;
  }
  double run = std::max(0.0, r.elapsed - r.delay);
  bool over = r.duration <= 0 || (r.passes > 0 && run >= double(r.duration) * r.passes - kEndSlack);
  if (over) {
    // An even number of ping-pong runs ends back at the start.
    bool back = r.loop == LoopType::PingPong && r.passes > 0 && r.passes % 2 == 0;
    Apply(r, back ? 0.0f : 1.0f);
    Complete(r);
    return;
  }
  double passes = run / r.duration;
  double pass = std::floor(passes);
  float t = static_cast<float>(passes - pass);
  if (r.loop == LoopType::PingPong && (static_cast<int64_t>(pass) & 1)) t = 1 - t;
  Apply(r, ApplyEase(r.ease, t));
}

bool TweenModule::TargetAlive(const TweenRecord& r) const {
  if (r.object && !HandleTable::Resolve(r.object)) return false;
  if (r.component && !HandleTable::Resolve(r.component)) return false;
  return true;
}

void TweenModule::TakeStart(TweenRecord& r) {
  using K = TweenRecord::Kind;
  GameObject* o = Resolve<GameObject>(r.object);
  if (!r.hasFrom) {
    switch (r.kind) {
      case K::Move: r.from = From3(o->transform().position()); break;
      case K::MoveLocal: r.from = From3(o->transform().localPosition()); break;
      case K::MoveAnchored: r.from = From3(Resolve<RectTransform>(r.component)->anchoredPosition3D()); break;
      case K::Scale:
      case K::PunchScale: r.from = From3(o->transform().localScale()); break;
      case K::Rotate: r.from = From3(o->transform().localEulerAngles()); break;
      case K::AlphaGroup: r.from.x = Resolve<CanvasGroup>(r.component)->alpha(); break;
      case K::AlphaGraphic: r.from.x = Resolve<Graphic>(r.component)->alpha(); break;
      case K::RotateAround: case K::Value: case K::Value3: case K::ValueColor: case K::Wait: break;
    }
  }
  if (r.kind == K::RotateAround) r.startRotation = o->transform().localRotation();
  if (r.kind == K::Rotate)
    for (int i = 0; i < 3; ++i) r.to[i] = r.from[i] + ShortTurn(r.from[i], r.to[i]);
}

void TweenModule::Apply(TweenRecord& r, float e) {
  using K = TweenRecord::Kind;
  GameObject* o = r.object ? Resolve<GameObject>(r.object) : nullptr;
  Vector3 lerped = Mix(Xyz(r.from), Xyz(r.to), e);
  switch (r.kind) {
    case K::Move: o->transform().SetPosition(lerped); break;
    case K::MoveLocal: o->transform().SetLocalPosition(lerped); break;
    case K::MoveAnchored: Resolve<RectTransform>(r.component)->SetAnchoredPosition3D(lerped); break;
    case K::Scale: o->transform().SetLocalScale(lerped); break;
    case K::Rotate: o->transform().SetLocalEulerAngles(lerped); break;
    case K::RotateAround:
      o->transform().SetLocalRotation(r.startRotation * math::AngleAxis(r.to.x * e, r.axis));
      break;
    case K::PunchScale: o->transform().SetLocalScale(Xyz(r.from) + Xyz(r.to) * Punch(e)); break;
    case K::Value:
      if (r.onFloat) r.onFloat(Mix(r.from.x, r.to.x, e));
      break;
    case K::Value3:
      if (r.onVector) r.onVector(lerped);
      break;
    case K::ValueColor:
      if (r.onColor) r.onColor(ToColor(Mix(r.from, r.to, e)));
      break;
    case K::AlphaGroup: Resolve<CanvasGroup>(r.component)->SetAlpha(Mix(r.from.x, r.to.x, e)); break;
    case K::AlphaGraphic:
      Resolve<Graphic>(r.component)->SetAlpha(math::Clamp01(Mix(r.from.x, r.to.x, e)));
      break;
    case K::Wait: break;
  }
}

void TweenModule::Complete(TweenRecord& r) {
  // Everything the completion needs is taken out first: the callback may start tweens
  // that reuse this slot, or kill others.
  std::function<void()> onComplete = std::move(r.onComplete);
  Ref<GameObject> receiver = r.messageTarget;
  std::string message = std::move(r.message);
  MethodArg arg = std::move(r.messageArg);
  Ref<GameObject> objectArg = r.messageObjectArg;
  Release(r);
  if (onComplete) onComplete();
  if (message.empty()) return;
  if (std::holds_alternative<GameObject*>(arg)) arg = objectArg.get();
  GameObject* target = receiver.get();
  if (!target) return;  // the receiver is gone, as good as absent
  int receivers = 0;
  for (size_t i = 0; i < target->components().size(); ++i) {
    Component* c = target->components()[i].get();
    if (c->destroyPending()) continue;
    if (const MethodInfo* m = c->classInfo().FindMethod(message)) {
      m->call(*c, arg);
      ++receivers;
    }
  }
  if (receivers == 0)
    Log::Line(LogLevel::Error, "tween completion: no method '", message, "' on '", target->name(), "'");
}

void TweenModule::Release(TweenRecord& r) {
  r.live = false;
  --live_;
  // Mid-pass the record may be running one of its own callbacks: it is cleared, and its
  // slot handed out again, only once the pass is over.
  if (ticking_) freedThisTick_.push_back(r.id);
  else records_.Remove(r.id);
}

}  // namespace eng
