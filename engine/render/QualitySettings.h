#pragma once
#include <array>
#include <string_view>

namespace eng {

// The graphics quality level the game chose, 0 (Low) to 3 (Very High), for the drawing to
// scale its work by. It belongs to the run: every run starts at kDefaultLevel.
class QualitySettings {
 public:
  static constexpr int kLevels = 4;
  static constexpr int kDefaultLevel = 0;
  static constexpr std::array<std::string_view, kLevels> kNames = {"Low", "Medium", "High", "Very High"};

  static int level();
  // A level outside 0..kLevels-1 is refused with a log line; false then.
  static bool SetLevel(int level);
  static std::string_view name(int level);
};

}  // namespace eng
