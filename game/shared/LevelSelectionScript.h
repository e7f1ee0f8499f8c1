#pragma once

// The play mode chosen on the level lists. Campaign: StoryMode only; survival: both; arcade:
// StoryMode clear. Read it through PlayModes::Current().
// Static for the whole run; as at process start in every fresh application run. The
// screen that owns this class completes it with its own behaviour.
class LevelSelectionScript {
 public:
  static inline bool StoryMode = false;
  static inline bool SurvivalMode = false;
};
