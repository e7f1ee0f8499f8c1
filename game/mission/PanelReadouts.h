#pragma once
#include <string>
#include <vector>

#include "engine/core/Routine.h"

#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// What the result and pause panels share: the kill count and elapsed time they show, and
// how their rows slide into place.
class PanelReadouts {
 public:
  // Campaign and survival: the mission's target on the success panel, kills so far on
  // the others; arcade: kills so far everywhere.
  static int Kills(bool successPanel);
  // Elapsed level time as "mm:ss".
  static std::string Time();
  // Moves a row's rectangle to anchored (0, 0, 0) in 0.5 s, independent of time scale.
  static void RowSlide(eng::GameObject* row);
  // A label row slides as its object.
  static void RowSlide(const eng::Ref<eng::Text>& label);
  static void SpringSlide(eng::GameObject* row);
  // Slides label rows in one after another, `gap` seconds of real time apart (after each).
  static eng::Routine SlideRows(std::vector<eng::Ref<eng::Text>> rows, double gap);
};
