#pragma once

// Which panel the main menu opens on when a gameplay scene returns to it.
// Static for the whole run; as at process start in every fresh application run. The
// screen that owns this class completes it with its own behaviour.
class MainMenuScript {
 public:
  static inline bool OnStoryLevelSelection = false;
  static inline bool OnLevelSelection = false;
};
