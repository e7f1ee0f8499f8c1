#pragma once
#include <string>
#include <string_view>

enum class PlayMode { Campaign, Survival, Arcade };

// Entering a play mode the way the front end's level screens do: the cross-scene statics
// set, and the gameplay scene they would load.
class PlayModes {
 public:
  // The lobby's scene-name fields for campaign and survival levels.
  static constexpr const char* kMission3 = "3 envirment new lightning";
  static constexpr const char* kMission4 = "square rounder env";
  static constexpr const char* kMission5 = "GameScene Old";
  static constexpr const char* kMission6 = "square rounder env";
  static constexpr int kSurvivalLevel = 8;

  static bool Parse(std::string_view text, PlayMode& out);
  static const char* Name(PlayMode mode);
  // Sets StoryMode, SurvivalMode and Levelindex; returns the scene to load, or "" when the
  // level has no scene (campaign levels from 15 up). Survival always plays level 8.
  static std::string Enter(PlayMode mode, int level);
  static std::string CampaignScene(int levelIndex);
  // By map number (absolute level index / 24).
  static std::string ArcadeScene(int map);
};
