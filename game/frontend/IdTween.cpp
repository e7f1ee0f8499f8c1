/*
 * Plays a scale tween under an id and replays it on request. OnEnable and Restart both lead to
 * Play, which kills the tween of that id, settles the resting scale and builds a new one; Restart
 * tries the engine's own tween first.
 */
#include "game/frontend/IdTween.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using namespace eng;

ENG_DEFINE_COMPONENT(IdTween, Component) { c.Method("Play", &IdTween::Play); }

void IdTween::Visit(FieldVisitor& v) {
  v.Field("id", id);
  v.Field("kind", kind, {"punch", "pulse"});
  v.Field("amount", amount);
  v.Field("seconds", seconds);
  v.Field("loops", loops);
  v.Field("playOnEnable", playOnEnable);
}

void IdTween::OnEnable() {
  if (playOnEnable) Play();
}

void IdTween::Play() {
  Tween::Kill(gameObject(), id);
  // A pulse cut short would otherwise leave its grown scale as the next one's rest.
  if (resting_) rest_ = transform().localScale();
  else transform().SetLocalScale(rest_);
  resting_ = false;
  const Vector3 by{amount, amount, amount};
  TweenHandle h = kind == Kind::Punch ? Tween::PunchScale(gameObject(), by, seconds)
                                      : Tween::Scale(gameObject(), rest_ + by, seconds * 0.5f);
  // One pulse is two legs of half the time, out and back, so 3 loops of 0.6 seconds become 6 legs
  // of 0.3.
  if (kind == Kind::Pulse) h.SetLoop(LoopType::PingPong, loops < 0 ? -1 : loops * 2);
  else if (loops != 1) h.SetLoop(LoopType::Loop, loops);
  // Only completion marks the object as resting, so Play restores rest_ after an interrupted tween
  // instead of measuring a half-grown scale.
  h.SetIgnoreTimeScale().SetId(id).SetOnComplete([self = Ref<IdTween>(this)] {
    if (self) self->resting_ = true;
  });
}

bool IdTween::Restart(const Ref<GameObject>& object, std::string_view id) {
  GameObject* o = object.get();
  if (!o) return false;
  if (Tween::Restart(*o, id)) return true;
  for (IdTween* t : o->GetComponents<IdTween>())
    if (t->id == id) {
      t->Play();
      return true;
    }
  Log::Line(LogLevel::Warning, "'", o->name(), "' has no tween with the id '", id, "' to restart");
  return false;
}
