#pragma once
#include <string_view>

// The ad code's diagnostic lines: written only while AdIDs::DebugLogs is on, so a player's
// log keeps to what the player sees (an ad shown, closed, a reward granted).
class AdLog {
 public:
  static void Verbose(std::string_view text);
  static std::string_view Bool(bool value) { return value ? "True" : "False"; }
};
