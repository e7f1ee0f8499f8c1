/*
 * Finds where a UI element lands on the screen. Resolve climbs to the topmost ancestor, then on
 * the way back down PlaceIn applies one level of anchors, pivot, size and scale to the parent's
 * placement. Nothing is cached, so a query walks the whole chain again and sees changes at once.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"

namespace eng {

ENG_DEFINE_COMPONENT(RectTransform, eng::Component) {}

Rect RectTransform::Placement::screen() const {
  // A rect stretched to a negative size covers nothing; a negative scale only mirrors it.
  Vector2 size = glm::max(local.size, Vector2(0, 0));
  Vector2 a = origin + scale * local.min;
  Vector2 b = origin + scale * (local.min + size);
  Vector2 lo = glm::min(a, b);
  return {lo, glm::max(a, b) - lo};
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent) const {
  Vector2 lowAnchor = parent.local.min + parent.local.size * anchorMin_;
  Vector2 highAnchor = parent.local.min + parent.local.size * anchorMax_;
  Vector2 size = highAnchor - lowAnchor + sizeDelta_;
  Vector2 pivotInParent = lowAnchor + (highAnchor - lowAnchor) * pivot_ + anchoredPosition();
  Vector3 s = transform().localScale();
  Placement out;
  out.origin = parent.origin + parent.scale * pivotInParent;
  out.scale = parent.scale * Vector2(s.x, s.y);
  // Putting min at -pivot * size makes the pivot the local zero point that origin and scale act
  // on: size 200x100 with pivot (0.5, 0.5) gives min (-100, -50).
  out.local = {-pivot_ * size, size};
  out.canvas = parent.canvas;
  return out;
}

RectTransform::Placement RectTransform::Resolve(const GameObject& object) {
  Placement p;
  if (const Transform* parent = object.transform().parent()) {
    p = Resolve(parent->gameObject());
  } else {
    p.local = {{0, 0}, UI::screenSize()};
  }
  // A canvas starts a fresh placement only when none was found above; a nested one is placed like
  // any other element.
  if (!p.canvas)
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootPlacement();
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->PlaceIn(p);
  return p;
}

void RectTransform::Visit(FieldVisitor& v) {
  // Scene files write the 2D position; "anchoredPosition3D" carries depth as well.
  Vector2 xy = anchoredPosition();
  v.Field("anchoredPosition", xy);
  // Stored before the 3D field is visited, so where a file holds both, the 3D value wins.
  SetAnchoredPosition(xy);
  v.Field("anchoredPosition3D", anchored_);
  v.Field("sizeDelta", sizeDelta_);
  v.Field("pivot", pivot_);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
}

}  // namespace eng
