#pragma once
#include <functional>
#include <tuple>

#include "engine/core/Statics.h"

// Static values that every fresh application run starts from again. Their initialisers in
// the class are the one place their defaults are written; this keeps what they hold when
// the program starts and puts it back at the start of every run.
//
//   static const bool reset = StartValues::Keep(LevelManegs::Levelindex, LevelManegs::TotalLevels);
//
// Call it at namespace scope in the .cpp that includes the class, so the statics are
// initialised before their values are kept.
class StartValues {
 public:
  // A function that puts the statics back to what they hold now.
  template <class... T>
  static std::function<void()> Restorer(T&... statics) {
    return [start = std::tuple<T...>(statics...), targets = std::tie(statics...)]() mutable { targets = start; };
  }
  // Registers that with eng::Statics, to run at every application start.
  template <class... T>
  static bool Keep(T&... statics) {
    return eng::Statics::OnReset(Restorer(statics...));
  }
};
