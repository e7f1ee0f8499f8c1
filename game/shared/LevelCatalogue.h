#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/SaveKeys.h"

// Where every level lives, in one place: maps of 24 levels, the scene of each map and
// campaign level, the build index "next" goes to, the level clock's limit, the arcade
// quota, the progress key a win raises and the map bonus it grants. Level indices are
// absolute (level within the map + 24 x map number); a negative index counts as level 0
// wherever a map, a limit or a quota is asked for.
class LevelCatalogue {
 public:
  static constexpr int kLevelsPerMap = 24;  // what LevelManegs::TotalLevels starts at
  static constexpr int kArcadeMaps = 7;     // chosen on the map screen, 0..6
  static constexpr int kProgressMaps = 9;   // map keys "LeveliNDEX" .. "LeveliNDEXnine"
  static constexpr int kCampaignLevels = 15;
  static constexpr int kSurvivalLevel = 8;  // survival always plays this index
  static constexpr const char* kLobbyScene = "LobbyScene";
  static constexpr int kLobbyBuildIndex = 1;
  // The tutorial teaches the controls in a scene of its own and goes back to the lobby.
  static constexpr const char* kTutorialScene = "Tutorial";

  // LevelManegs::TotalLevels, or 24 (said once a run) when it has been set to no levels.
  static int LevelsPerMap();
  static int MapOfLevel(int level);
  static int LevelInMap(int level);
  static int FirstLevelOfMap(int map);
  static int LastLevelOfMap(int map);
  // The absolute index of a level given by its number within an arcade map.
  static int ArcadeLevel(int map, int levelInMap);

  // The key holding the highest unlocked absolute level of a map (0..8), and the value a
  // fresh store stands for: the map's first level (168 for the last map, not 192). Null
  // past the last map.
  static const savekeys::IntKey* MapKey(int map);
  static int MapBase(int map);

  // The gameplay scene of an arcade map; every map past the named ones plays the last.
  static std::string_view ArcadeScene(int map);
  // The same, with maps 5 and 6 (and any past them) playing the scenes the lobby names in
  // its Mission3 and Mission5 fields; a field left empty plays the catalogue's own scene.
  static std::string ArcadeScene(int map, std::string_view mission3, std::string_view mission5);
  // The scene of a campaign level, or "" for a level without one (15 and up).
  static std::string_view CampaignScene(int level);
  static std::string_view SurvivalScene();
  // Where "next" goes from an arcade level once the index has been advanced: the build
  // index of the new level's map scene, or the lobby past the arcade maps.
  static int NextBuildIndex(int level);

  // Seconds on the level clock: 100 on a map's first level, 25 more for each after it.
  static float TimeLimit(int level);
  // Enemies to kill in an arcade level: 2 on a map's first level, one more for each after.
  static int ArcadeQuota(int level);

  // The map key an arcade win raises, or null from level 216 on. The last level of map 0
  // belongs to map 1's key: completing it opens map 1.
  static const savekeys::IntKey* ProgressKey(int level);
  // The step of "AvailMissions" a win of this level grants when the value stands at `from`.
  struct MapBonus {
    int from, to;
  };
  static std::optional<MapBonus> MapBonusFor(int level);
};
