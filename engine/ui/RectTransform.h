#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

// Where a UI element sits inside its parent: anchors (fractions of the parent's rect), a
// pivot (a fraction of its own rect), the pivot's offset from the anchors, and the size
// beyond what the anchors stretch. Scale comes from the Transform's localScale; rotation
// and the Transform's position take no part in UI layout.
class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)

 public:
  Vector2 anchoredPosition() const { return {anchored_.x, anchored_.y}; }
  void SetAnchoredPosition(const Vector2& p) { anchored_.x = p.x, anchored_.y = p.y; }
  // The game writes full (x, y, z) positions too; z is depth and does not move the rect.
  void SetAnchoredPosition(const Vector3& p) { anchored_ = p; }
  Vector3 anchoredPosition3D() const { return anchored_; }
  void SetAnchoredPosition3D(const Vector3& p) { anchored_ = p; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& s) { sizeDelta_ = s; }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(const Vector2& p) { pivot_ = p; }
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& a) { anchorMin_ = a; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& a) { anchorMax_ = a; }

  // The rect in its own units, relative to the pivot (so a centred pivot gives min = -size/2).
  Rect rect() const { return Resolve(gameObject()).local; }
  // The rect in screen pixels, origin at the bottom-left corner of the screen.
  Rect screenRect() const { return Resolve(gameObject()).screen(); }

  // How an element maps to the screen: screen point of its pivot, screen pixels per local
  // unit on each axis, its rect in local units, and the root canvas it belongs to.
  struct Placement {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Rect local;
    const Canvas* canvas = nullptr;
    Rect screen() const;
  };
  // This element placed inside its parent's placement.
  Placement PlaceIn(const Placement& parent) const;
  // The placement of any object: its rect transform placed in its parent's placement, or,
  // for an object without one, its parent's placement (it fills its parent). A root canvas
  // covers the whole screen; outside any canvas the screen counts at scale 1.
  static Placement Resolve(const GameObject& object);

  void Visit(FieldVisitor& v) override;

 private:
  Vector3 anchored_{0, 0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
};

}  // namespace eng
