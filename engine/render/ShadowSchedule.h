#pragma once
#include <cstdint>

namespace eng {

// When the sun's shadow map is drawn again: only when what it holds changed, and then at
// most 60 times a second. A faster screen shows each map for two frames, a lag of one frame
// that the eye does not catch on a moving shadow; the shapes keep looking the map up with
// the sun's view it was drawn from until the next one.
class ShadowSchedule {
 public:
  static constexpr double kInterval = 1.0 / 60;

  // Whether to draw the map now for casters with this fingerprint, `seconds` being a steady
  // clock's reading. True the first time.
  bool Due(uint64_t fingerprint, double seconds);

 private:
  bool drawn_ = false;
  uint64_t fingerprint_ = 0;
  double drawnAt_ = 0;
};

}  // namespace eng
