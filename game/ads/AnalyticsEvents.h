#pragma once
#include <string>

// The game's analytics events. Gated events go out only while AdIDs.Check_Firebase is on,
// and are then also written to the log under the same name, so the log and the analytics
// file tell one story.
class AnalyticsEvents {
 public:
  static void SendGated(const std::string& name);
  // Sent whatever the switch says, and not logged.
  static void SendAlways(const std::string& name);
  // A level event: prefix followed by the level index in decimal.
  static std::string LevelEvent(const char* prefix, int levelIndex);
};
