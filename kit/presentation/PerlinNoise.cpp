/*
 * Finds the grid cell around a point, takes a gradient from each of its four corners through a
 * shuffled table, and blends the four by the point's place in the cell. At whole-number
 * coordinates the corner's offset is zero, so the result there is 0.5.
 */
#include "kit/presentation/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// A fixed shuffle of 0..255, doubled so corner lookups never wrap.
const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[size_t(i)] = static_cast<uint8_t>(i);
    // The fixed seed gives the same shuffle in every run; another one would change the whole
    // pattern.
    uint32_t seed = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
      seed = seed * 1664525u + 1013904223u;
      // Swapping keeps each of the 256 values in the table exactly once.
      std::swap(p[size_t(i)], p[size_t((seed >> 8) % uint32_t(i + 1))]);
    }
    std::array<uint8_t, 512> doubled{};
    for (size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
  }();
  return table;
}

// Runs from 0 to 1 with a flat slope at both ends, so neighbouring cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// One of eight directions, dotted with the offset from its corner.
float Gradient(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float PerlinNoise::At(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negatives: cell -1 becomes 255, and the pattern repeats every 256 units.
  const int xi = static_cast<int>(static_cast<int64_t>(fx) & 255), yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  // The largest outer index is 255 + 255 + 1 = 511, the last entry of the doubled table.
  auto corner = [&](int cx, int cy) { return p[size_t(p[size_t(xi + cx)] + yi + cy)]; };
  const float a = Gradient(corner(0, 0), dx, dy), b = Gradient(corner(1, 0), dx - 1, dy);
  const float c = Gradient(corner(0, 1), dx, dy - 1), d = Gradient(corner(1, 1), dx - 1, dy - 1);
  const float top = a + (b - a) * u, bottom = c + (d - c) * u;
  // Two-dimensional gradient noise stays within about ±1; mapped onto 0..1.
  return std::clamp(0.5f + 0.5f * (top + (bottom - top) * v), 0.0f, 1.0f);
}
