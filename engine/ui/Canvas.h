#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// The root of a UI tree, covering the whole screen. Its units are scaled so that a layout
// made for `referenceResolution` fits other screens ("scale with screen size", blending
// between matching width and height). Canvases draw in ascending sortingOrder, so a higher
// order is on top. A canvas inside another canvas is laid out like any rect.
class Canvas : public Component {
  ENG_COMPONENT(Canvas)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& r);
  // 0 matches the width, 1 the height, 0.5 halfway (in log space, as screens scale).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The factor used in ConstantPixelSize mode.
  void SetScaleFactor(float f);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The canvas's own rect: the screen, in canvas units.
  RectTransform::Placement RootPlacement() const;

  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1920, 1080};
  float match_ = 0.5f;
  float constantScale_ = 1;
  int sortingOrder_ = 0;
};

}  // namespace eng
