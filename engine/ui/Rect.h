#pragma once
#include "engine/core/Math.h"

namespace eng {

// An axis-aligned rectangle in screen pixels or local units: `min` is the lower-left
// corner, `size` the width and height.
struct Rect {
  Vector2 min{0, 0};
  Vector2 size{0, 0};

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges count as inside; where two rects share an edge the one on top wins anyway.
  bool Contains(const Vector2& p) const {
    return size.x > 0 && size.y > 0 && p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x &&
           p.y <= min.y + size.y;
  }
  bool operator==(const Rect& o) const { return min == o.min && size == o.size; }
};

}  // namespace eng
