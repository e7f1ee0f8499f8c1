/*
 * Keeps a component's named clips as plain clocks: each clip holds a time, a direction and a
 * playing flag, and nothing here poses an object. OnEnable registers the component with the
 * AnimationSystem, whose per-frame call to Advance moves the time of a playing clip and applies
 * its wrap mode at the end it reaches. Apart from IsPlaying, calls that take a clip name look it
 * up through Find, so an unknown name is logged and otherwise changes nothing. Lengths must stay
 * finite and above 0, because Advance and the normalized times rely on that.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(Animation, eng::Component) {
  c.Method("Play", &Animation::PlayNamed);
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  c.Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
  c.Method("Rewind", static_cast<void (Animation::*)()>(&Animation::Rewind));
}

// The names stand in the order of WrapMode's values, so a mode added to the enum needs its name at
// the same place here.
static const std::initializer_list<const char*> kWrapNames = {"Default", "Once", "Loop", "PingPong",
                                                              "ClampForever"};

void Animation::Clip::Visit(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("length", length);
  v.Field("speed", speed);
  v.Field("wrapMode", wrapMode, kWrapNames);
}

void Animation::Visit(FieldVisitor& v) {
  v.Field("clip", defaultClip_);
  v.Field("clips", clips_);
  v.Field("playAutomatically", playAutomatically_);
  v.Field("wrapMode", wrapMode_, kWrapNames);
}

// Runs at each enabling. OnDisable leaves the play state alone, so a clip that was still playing
// goes on from where it was, while one that had finished starts again.
void Animation::OnEnable() {
  if (AnimationSystem* anim = AnimationSystem::Current()) anim->Add(this);
  if (playAutomatically_ && !defaultClip_.empty()) Play();
}

void Animation::OnDisable() {
  if (AnimationSystem* anim = AnimationSystem::Current()) anim->Remove(this);
}

void Animation::AddClip(std::string_view name, float length) {
  if (name.empty() || !std::isfinite(length) || length <= 0) {
    Log::Line(LogLevel::Error, "animation on '", gameObject().name(), "': clip '", name, "' with length ",
              length, " refused");
    return;
  }
  // A known name only gets the new length; its speed, wrap mode and play state stay. Find logs its
  // unknown-clip warning when the name is new.
  if (Clip* c = Find(name)) {
    c->length = length;
    return;
  }
  Clip c;
  c.name = std::string(name);
  c.length = length;
  clips_.push_back(std::move(c));
}

// Linear search in which the first clip of a repeated name wins. Names already reported are
// remembered per component in reported_, which is mutable so that const getters can log too.
const Animation::Clip* Animation::Find(std::string_view name) const {
  for (const Clip& c : clips_)
    if (c.name == name) return &c;
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    Log::Line(LogLevel::Warning, "animation on '", gameObject().name(), "' has no clip '", name, "'");
  }
  return nullptr;
}

Animation::Clip* Animation::Find(std::string_view name) {
  return const_cast<Clip*>(std::as_const(*this).Find(name));
}

void Animation::Awake() {
  // Scene files may give nonsense lengths and speeds; they play as the nearest sane one.
  for (Clip& c : clips_) {
    if (!std::isfinite(c.length) || c.length <= 0) {
      Log::Line(LogLevel::Error, "animation on '", gameObject().name(), "': clip '", c.name,
                "' has length ", c.length, "; using 1 s");
      c.length = 1;
    }
    if (!std::isfinite(c.speed)) c.speed = 1;
  }
}

// The clip's own mode wins, then the component's, then Once, so Default never comes out of here.
Animation::WrapMode Animation::ModeOf(const Clip& c) const {
  WrapMode m = c.wrapMode != WrapMode::Default ? c.wrapMode : wrapMode_;
  return m == WrapMode::Default ? WrapMode::Once : m;
}

bool Animation::Play() { return Play(defaultClip_); }

bool Animation::Play(std::string_view name) {
  Clip* target = Find(name);
  // Returning before the loop lets the clip now playing carry on when the name is unknown.
  if (!target) return false;
  for (Clip& c : clips_)
    if (&c != target && c.playing) {
      c.playing = false;
      c.time = 0;
    }
  // Start gives 0, or the clip's length when its speed is negative: a 2 s clip at speed -1 begins
  // at 2 and runs down.
  if (!target->playing) {
    target->time = Start(*target);
    target->direction = 1;
    target->playing = true;
  }
  return true;
}

void Animation::Stop() {
  for (Clip& c : clips_) {
    c.playing = false;
    c.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (Clip* c = Find(name)) {
    c->playing = false;
    c->time = 0;
  }
}

void Animation::Rewind() {
  for (Clip& c : clips_)
    if (c.playing) {
      c.time = Start(c);
      c.direction = 1;
    }
}

void Animation::Rewind(std::string_view name) {
  if (Clip* c = Find(name)) {
    c->time = Start(*c);
    c->direction = 1;
  }
}

// Stays true for a clip held by ClampForever, since only Once and the Stop calls, or playing
// another clip, clear the flag.
bool Animation::isPlaying() const {
  return std::any_of(clips_.begin(), clips_.end(), [](const Clip& c) { return c.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const Clip& c : clips_)
    if (c.name == name) return c.playing;
  return false;  // asking about a clip it lacks is an honest "no", not a mistake
}

float Animation::speed(std::string_view name) const {
  const Clip* c = Find(name);
  return c ? c->speed : 0.0f;
}

void Animation::SetSpeed(std::string_view name, float speed) {
  if (Clip* c = Find(name); c && std::isfinite(speed)) c->speed = speed;
}

float Animation::time(std::string_view name) const {
  const Clip* c = Find(name);
  return c ? c->time : 0.0f;
}

void Animation::SetTime(std::string_view name, float seconds) {
  if (Clip* c = Find(name); c && std::isfinite(seconds)) c->time = std::clamp(seconds, 0.0f, c->length);
}

float Animation::normalizedTime(std::string_view name) const {
  const Clip* c = Find(name);
  return c ? c->time / c->length : 0.0f;
}

// Takes a share of the length: 0.25 on a 2 s clip gives 0.5 s, and values outside 0 to 1 land on
// the nearest end.
void Animation::SetNormalizedTime(std::string_view name, float t) {
  if (Clip* c = Find(name); c && std::isfinite(t)) c->time = std::clamp(t, 0.0f, 1.0f) * c->length;
}

void Animation::SetWrapMode(std::string_view name, WrapMode mode) {
  if (Clip* c = Find(name)) c->wrapMode = mode;
}

void Animation::Advance(float deltaTime) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(deltaTime > 0)) return;
  for (Clip& c : clips_) {
    if (!c.playing) continue;
    // Checked again because Visit hands these fields out and may have changed them since Awake;
    // with a length of 0 the fmod below would give NaN.
    if (!std::isfinite(c.length) || c.length <= 0) c.length = 1;
    if (!std::isfinite(c.speed)) c.speed = 1;
    // The sign of speed times direction decides which end the clip is heading for. At speed 0 the
    // step is 0 and no end is ever reached.
    const float step = deltaTime * c.speed * c.direction;
    c.time += step;
    const bool pastEnd = c.time >= c.length, pastStart = c.time <= 0;
    if (!pastEnd && !pastStart) continue;
    // Only the end the clip is heading for counts; a forward clip at 0 is just starting.
    const bool arrived = step > 0 ? pastEnd : step < 0 && pastStart;
    if (!arrived) continue;
    const float end = step > 0 ? c.length : 0.0f;
    switch (ModeOf(c)) {
      case WrapMode::Loop:
        // The overshoot is kept: on a 2 s clip 2.3 becomes 0.3, and running backward -0.3 becomes
        // 1.7, because fmod keeps the sign.
        c.time = std::fmod(c.time, c.length);
        if (c.time < 0) c.time += c.length;
        break;
      case WrapMode::PingPong:
        // Mirrors the overshoot at the end reached: with length 2, 2.3 becomes 1.7. The clamp
        // catches a step longer than the clip, where 5 would give -1.
        c.time = 2 * end - c.time;
        c.time = std::clamp(c.time, 0.0f, c.length);
        c.direction = -c.direction;
        break;
      case WrapMode::ClampForever:
        c.time = end;
        break;
      case WrapMode::Once:
      case WrapMode::Default:
        c.time = end;
        c.playing = false;
        break;
    }
  }
}

}  // namespace eng
