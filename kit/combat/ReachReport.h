#pragma once
#include <functional>

// Where the kits say that an enemy has the player within its attack range, or no longer, and
// that a fallen enemy's body has been cleared away (nobody stands in reach once a body goes).
// Each enemy says so only when its own answer changes. The game installs the listener at
// start-up (its companion dog waits for an enemy in reach); with none installed nothing
// happens.
class ReachReport {
 public:
  enum class Event { InReach, OutOfReach, BodyCleared };
  using Listener = std::function<void(Event event)>;
  static void SetListener(Listener listener);
  static void Report(Event event);
};
