#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// A scroll view: how far its content is scrolled, as fractions 0..1 on each axis (0 = left
// or bottom edge of the content in view, 1 = right or top). Setting a position moves the
// content's anchored position so the viewport (this object's rect unless one is named)
// shows that part of it.
class ScrollRect : public Component {
  ENG_COMPONENT(ScrollRect)

 public:
  ScrollRect() = default;
  Vector2 normalizedPosition() const { return normalized_; }
  // Each axis clamped to 0..1.
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const { return normalized_.x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalized_.y}); }
  float verticalNormalizedPosition() const { return normalized_.y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalized_.x, y}); }
  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content);
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* viewport);

  void Start() override;
  void Visit(FieldVisitor& v) override;

 private:
  static Vector2 Clamp(const Vector2& p);
  void MoveContent();

  Vector2 normalized_{0, 1};  // a list starts at its top
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
};

}  // namespace eng
