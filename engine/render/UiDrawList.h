#pragma once
#include <algorithm>
#include <cmath>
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

// What the screen-wide boxes of one colour above something (fades, the pain flash, dark
// covers behind panels) do to it: a colour c under them shows as c * keep + add.
struct UiVeil {
  float keep = 1;
  Vector3 add{0, 0, 0};

  bool opaque() const { return !(keep > 0); }
  // The colour's own alpha stays: blending a tinted colour over tinted ground gives what
  // blending it first and veiling the sum would.
  Color Over(const Color& c) const;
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

  // Each screen-wide plain box costs a software driver a whole screen of blending. This
  // takes them out of the list and folds them into the colours of what lies under them
  // (veil() for the 3D view beneath the whole UI); anything under an opaque one is dropped,
  // as it cannot show. Every texture the UI draws is white where it shows, so the picture is
  // the same.
  void FoldVeils();
  const UiVeil& veil() const { return veil_; }

  // How a control's own graphics look in its states: under the pointer, held down by it,
  // and refusing clicks.
  static Color HoverTint(const Color& c) { return {c.r * 0.96f, c.g * 0.96f, c.b * 0.96f, c.a}; }
  static Color PressedTint(const Color& c) { return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a}; }
  static Color DisabledTint(const Color& c) { return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f}; }
  // The frame round the control the keys or the pad would press (UiFocus), drawn over
  // everything: a bright line just outside its rect and a fading glow outside that.
  static Color FocusColor() { return {1.0f, 0.85f, 0.2f, 1}; }
  static float FocusLine(const Vector2& screenPixels) { return std::max(3.0f, std::round(screenPixels.y / 270)); }

 private:
  void AddFocusFrame(const Rect& control);

  std::vector<UiQuad> quads_;
  std::vector<UiQuad> folded_;
  Vector2 screen_{0, 0};
  UiVeil veil_;
};

}  // namespace eng
