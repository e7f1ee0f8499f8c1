/*
 * Collects reset functions and runs them in the order they were registered.
 */
#include "engine/core/Statics.h"

#include <vector>

namespace eng {

// Built on first use, so registrations during static initialization find it ready.
static std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

bool Statics::OnReset(std::function<void()> reset) {
  Hooks().push_back(std::move(reset));
  return true;
}

void Statics::ResetAll() {
  for (auto& h : Hooks()) h();
}

}  // namespace eng
