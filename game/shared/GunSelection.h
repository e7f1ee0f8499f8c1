#pragma once

// The loadout gun picked on the loadout screen, across scene loads.
// Static for the whole run; as at process start in every fresh application run. The
// screen that owns this class completes it with its own behaviour.
class GunSelection {
 public:
  static inline int activeObjectIdx = 0;
};
