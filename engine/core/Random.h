#pragma once
#include <cstdint>

namespace eng {

// The one generator every random choice of a run goes through, so a seed replays a run.
// Integer ranges exclude the upper bound; float ranges include both ends. The arithmetic is
// written out rather than left to <random>'s distributions, whose results differ between
// standard libraries.
class Random {
 public:
  explicit Random(uint64_t seed = 1);
  void Seed(uint64_t seed);
  // [min, max); returns min when max <= min.
  int Range(int min, int max);
  // [min, max], both ends reachable.
  float Range(float min, float max);
  // [0, 1].
  float Value();
  uint32_t NextU32();

  // The running application's generator.
  static Random& Shared();

 private:
  uint64_t state_[4];
};

}  // namespace eng
