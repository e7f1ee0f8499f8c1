#pragma once

// Smooth gradient noise over the plane: nearby points give nearby values, so reading it
// along time makes a flicker that wanders rather than jumps. The same point always gives
// the same value, in every run. Values lie in 0..1 (mostly near the middle).
class PerlinNoise {
 public:
  static float At(float x, float y);
};
