/*
 * All three functions choose by the presence of a RectTransform, so a place read by Get can go
 * back through Set or MoveTo in the same coordinates. Mixing them with direct transform calls on
 * interface elements would break that.
 */
#include "game/presentation/LocalPlace.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

eng::Vector3 LocalPlace::Get(const eng::GameObject& o) {
  if (const auto* rect = o.GetComponent<eng::RectTransform>()) return rect->anchoredPosition3D();
  return o.transform().localPosition();
}

void LocalPlace::Set(eng::GameObject& o, const eng::Vector3& place) {
  if (auto* rect = o.GetComponent<eng::RectTransform>())
    rect->SetAnchoredPosition3D(place);
  else
    o.transform().SetLocalPosition(place);
}

eng::TweenHandle LocalPlace::MoveTo(eng::GameObject& o, const eng::Vector3& place, float seconds) {
  if (auto* rect = o.GetComponent<eng::RectTransform>()) return eng::Tween::MoveAnchored(*rect, place, seconds);
  return eng::Tween::MoveLocal(o, place, seconds);
}
