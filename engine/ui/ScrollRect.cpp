/*
 * Keeps a scroll position as a fraction per axis and turns it into the content's anchored
 * position. The setters end in MoveContent, which measures viewport and content on screen and so
 * corrects the content from wherever it now stands.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

ENG_DEFINE_COMPONENT(ScrollRect, eng::Component) {
  c.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  c.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

Vector2 ScrollRect::Clamp(const Vector2& p) {
  auto axis = [](float v) { return std::isnan(v) ? 0.0f : math::Clamp01(v); };
  return {axis(p.x), axis(p.y)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  normalized_ = Clamp(p);
  MoveContent();
}

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  MoveContent();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  MoveContent();
}

void ScrollRect::MoveContent() {
  RectTransform* content = content_.get();
  if (!content) return;
  Rect view = viewport_ ? viewport_->screenRect() : RectTransform::Resolve(gameObject()).screen();
  Rect shown = content->screenRect();
  // The content's anchored position counts in its parent's units.
  const Transform* parent = content->transform().parent();
  Vector2 perUnit = parent ? RectTransform::Resolve(parent->gameObject()).scale : Vector2(1, 1);
  Vector2 anchored = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    // A zero scale has no inverse, so that axis stays put.
    if (perUnit[axis] == 0) continue;
    // A 300 px content in a 100 px view has 200 hidden; at 1 its bottom goes 200 below the view's,
    // which lines up the tops.
    float hidden = shown.size[axis] - view.size[axis];
    float wantedMin = view.min[axis] - normalized_[axis] * hidden;
    anchored[axis] += (wantedMin - shown.min[axis]) / perUnit[axis];
  }
  content->SetAnchoredPosition(anchored);
}

void ScrollRect::Start() { SetNormalizedPosition(normalized_); }

void ScrollRect::Visit(FieldVisitor& v) {
  v.Field("content", content_);
  v.Field("viewport", viewport_);
  v.Field("normalizedPosition", normalized_);
  v.Field("horizontalNormalizedPosition", normalized_.x);
  v.Field("verticalNormalizedPosition", normalized_.y);
  // The fields load unclamped; the content itself is not moved until Start.
  normalized_ = Clamp(normalized_);
}

}  // namespace eng
