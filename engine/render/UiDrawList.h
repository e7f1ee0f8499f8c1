#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

// One thing the UI draws this frame, in screen pixels with the origin at the bottom-left.
struct UiQuad {
  enum class Kind { Box, Text };
  Kind kind = Kind::Box;
  Rect screen;                          // where it goes; for a filled image, only the filled part
  Color color;                          // its tint, with the canvas groups' alpha multiplied in
  const std::string* text = nullptr;    // the label's string (valid until the UI changes)
  const std::string* sprite = nullptr;  // a box's picture by name, if it names one
  int fontPixels = 0;                   // the label's size on screen: its font size times the canvas scale
  // Inside a scroll view only the part within `clip` shows. Boxes come already cut to it;
  // a label keeps its rect and is cut when drawn.
  bool clipped = false;
  Rect clip;
};

// The frame's UI, back to front in the order the hit test sees it (canvases by sorting
// order, then hierarchy order), laid out by the UI's own placements so that what is drawn
// is what a click lands on. Invisible items (no alpha, no area, empty strings, scrolled out
// of view) are left out.
class UiDrawList {
 public:
  // Lays every loaded canvas out for a screen of `screenPixels` (the UI's screen size is set
  // to it first, so that clicks are tested against the same layout). The control a click at
  // the pointer would reach shows that it is under it, or held down.
  void Build(const Vector2& screenPixels);

  const std::vector<UiQuad>& quads() const { return quads_; }

  // How a control's own graphics look in its states: under the pointer, held down by it,
  // and refusing clicks.
  static Color HoverTint(const Color& c) { return {c.r * 0.96f, c.g * 0.96f, c.b * 0.96f, c.a}; }
  static Color PressedTint(const Color& c) { return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a}; }
  static Color DisabledTint(const Color& c) { return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f}; }

 private:
  std::vector<UiQuad> quads_;
};

}  // namespace eng
