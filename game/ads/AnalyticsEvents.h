#pragma once
#include <string>

// The game's analytics events. Gated events go out only while AdIDs.Check_Firebase is on,
// and are then also written to the log (with their own log text where the two differ).
class AnalyticsEvents {
 public:
  static void SendGated(const std::string& name);
  static void SendGated(const std::string& name, const std::string& logText);
  // Sent whatever the switch says, and not logged.
  static void SendAlways(const std::string& name);
  // A level event: prefix followed by the level index in decimal.
  static std::string LevelEvent(const char* prefix, int levelIndex);
};
