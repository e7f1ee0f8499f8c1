#pragma once
#include <string>
#include <string_view>

enum class PlayMode { Campaign, Survival, Arcade };

// The play mode, which crosses scene changes as LevelSelectionScript's two flags:
// campaign = StoryMode only, survival = both, arcade = StoryMode clear. Everything that
// varies by mode reads it through Current().
class PlayModes {
 public:
  static PlayMode Current();

  static bool Parse(std::string_view text, PlayMode& out);
  static const char* Name(PlayMode mode);
  // Enters a mode the way the front end's level screens do: sets StoryMode, SurvivalMode
  // and Levelindex, and returns the scene to load, or "" when the level has none (campaign
  // levels from 15 up, arcade levels past the last map). Survival always plays level 8.
  static std::string Enter(PlayMode mode, int level);
};
