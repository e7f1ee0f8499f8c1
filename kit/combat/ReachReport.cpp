/*
 * Holds one listener for the whole program, created on first use; setting another replaces it.
 */
#include "kit/combat/ReachReport.h"

#include <utility>

namespace {
ReachReport::Listener& listener() {
  static ReachReport::Listener l;
  return l;
}
}  // namespace

void ReachReport::SetListener(Listener l) { listener() = std::move(l); }

void ReachReport::Report(Event event) {
  if (listener()) listener()(event);
}
