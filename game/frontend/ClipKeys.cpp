/*
 * Poses one object from a list of timed keys. LateUpdate reads the clip's time, At turns it into a
 * pose, and the result overwrites the object's local position and rotation.
 */
#include "game/frontend/ClipKeys.h"

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"

using namespace eng;

ENG_DEFINE_COMPONENT(ClipKeys, Component) {}

void ClipKeys::Key::Visit(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("position", position);
  v.Field("rotation", rotation);
}

void ClipKeys::Visit(FieldVisitor& v) {
  v.Field("animation", animation);
  v.Field("clipName", clipName);
  v.Field("keys", keys);
}

ClipKeys::Key ClipKeys::At(const std::vector<Key>& keys, float t) {
  if (keys.empty()) return {};
  // Put as a negation so that a NaN time also gives the first key.
  if (!(t > keys.front().time)) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    // Here t is past a and no later than b: keys at 1 and 3 with t = 1.5 give u = 0.25.
    const float u = span > 0 ? (t - a.time) / span : 1.0f;
    Key k;
    k.time = t;
    k.position = math::Lerp(a.position, b.position, u);
    k.rotation = math::ToEuler(math::Slerp(math::FromEuler(a.rotation), math::FromEuler(b.rotation), u));
    return k;
  }
  return keys.back();
}

void ClipKeys::LateUpdate() {
  const Animation* a = animation.get();
  if (!a || keys.empty()) return;
  const Key k = At(keys, a->time(clipName));
  transform().SetLocalPositionAndRotation(k.position, math::FromEuler(k.rotation));
}
