/*
 * Draws an index from the shared random stream.
 */
#include "game/shared/Pick.h"

#include <climits>

#include "engine/core/Random.h"

int Pick::Index(size_t count) {
  if (count == 0) return -1;
  // Larger counts are capped so the conversion to int cannot overflow.
  const int n = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
  return eng::Random::Shared().Range(0, n);
}
