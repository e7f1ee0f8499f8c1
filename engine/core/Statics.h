#pragma once
#include <functional>

namespace eng {

// Static values that must read as at process start in every fresh application run (the
// game's cross-scene flags, counters, ...). A class registers how to reset its statics;
// every Application runs all of them when it starts.
//
//   static const bool reset = eng::Statics::OnReset([] { StoryMode = false; });
class Statics {
 public:
  static bool OnReset(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace eng
