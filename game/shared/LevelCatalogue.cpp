/*
 * Works out what depends on an absolute level index: its map, scene, next build index, clock
 * limit, quota, progress key and bonus. The map arithmetic goes through LevelsPerMap, so a change
 * to LevelManegs::TotalLevels moves the borders between maps at once, while the scene and bonus
 * tables here and the key defaults in savekeys stay fixed. Scenes are returned as views of
 * literals, except by the overload that takes the lobby's names, which returns a copy.
 */
#include "game/shared/LevelCatalogue.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/StartValues.h"

namespace {

// The lobby's scene-name fields, as its scene sets them.
constexpr std::string_view kMission3 = "3 envirment new lightning";
constexpr std::string_view kMission4 = "square rounder env";
constexpr std::string_view kMission5 = "GameScene Old";
constexpr std::string_view kMission6 = "square rounder env";

// The last two maps play whatever the lobby's scene says for Mission3 and Mission5.
enum class FromLobby { No, Mission3, Mission5 };

struct ArcadeMap {
  std::string_view scene;
  int buildIndex;  // of that scene in the build list
  FromLobby lobbyField;
};
// The position is the map number. A scene and its build index have to change together, since
// NextBuildIndex reads only the number.
constexpr std::array<ArcadeMap, LevelCatalogue::kArcadeMaps> kMaps{{
    {"square rounder env", 2, FromLobby::No},
    {"GameScene Old", 4, FromLobby::No},
    {"3 envirment new lightning", 3, FromLobby::No},
    {"GameScene Old", 4, FromLobby::No},
    {"GameScene Old", 4, FromLobby::No},
    {kMission3, 3, FromLobby::Mission3},
    {kMission5, 4, FromLobby::Mission5},
}};

struct Bonus {
  int level;
  LevelCatalogue::MapBonus step;
};
// Exactly these levels, as players know them: the first two steps come with a map's first
// level, the other two with its last.
constexpr std::array<Bonus, 4> kBonuses{{{0, {0, 1}}, {24, {1, 2}}, {71, {2, 3}}, {95, {3, 4}}}};

bool saidNoLevelsPerMap = false;
const bool resetCatalogue = StartValues::Keep(saidNoLevelsPerMap);

// Without the clamp, -1 % 24 would be -1 in C++ and TimeLimit would give 75 seconds.
int Playable(int level) { return std::max(0, level); }

}  // namespace

int LevelCatalogue::LevelsPerMap() {
  // The result is used as a divisor, so zero or less must not get through.
  if (LevelManegs::TotalLevels > 0) return LevelManegs::TotalLevels;
  if (!saidNoLevelsPerMap) {
    saidNoLevelsPerMap = true;
    eng::Log::Line(eng::LogLevel::Error, "levels: ", LevelManegs::TotalLevels, " levels per map; counting ",
                   kLevelsPerMap);
  }
  return kLevelsPerMap;
}

int LevelCatalogue::MapOfLevel(int level) { return Playable(level) / LevelsPerMap(); }
int LevelCatalogue::LevelInMap(int level) { return Playable(level) % LevelsPerMap(); }
int LevelCatalogue::FirstLevelOfMap(int map) { return std::max(0, map) * LevelsPerMap(); }
int LevelCatalogue::LastLevelOfMap(int map) { return FirstLevelOfMap(map) + LevelsPerMap() - 1; }

// levelInMap is not range-checked: with 24 levels per map, (0, 24) gives 24, the first level of
// map 1.
int LevelCatalogue::ArcadeLevel(int map, int levelInMap) { return FirstLevelOfMap(map) + levelInMap; }

const savekeys::IntKey* LevelCatalogue::MapKey(int map) {
  if (map < 0 || map >= kProgressMaps) return nullptr;
  return &savekeys::MapLevel[static_cast<size_t>(map)];
}

int LevelCatalogue::MapBase(int map) {
  // For maps 0 to 8 the key's fixed default wins over the arithmetic, which would give 192 for map
  // 8.
  if (const savekeys::IntKey* key = MapKey(map)) return key->fallback;
  return FirstLevelOfMap(map);
}

static const ArcadeMap& ArcadeMapOf(int map) {
  // A negative map also ends up on the last entry, not on map 0.
  if (map < 0 || map >= LevelCatalogue::kArcadeMaps) return kMaps.back();
  return kMaps[static_cast<size_t>(map)];
}

std::string_view LevelCatalogue::ArcadeScene(int map) { return ArcadeMapOf(map).scene; }

std::string LevelCatalogue::ArcadeScene(int map, std::string_view mission3, std::string_view mission5) {
  const ArcadeMap& m = ArcadeMapOf(map);
  std::string_view named = m.lobbyField == FromLobby::Mission3 ? mission3
                           : m.lobbyField == FromLobby::Mission5 ? mission5
                                                                 : m.scene;
  if (named.empty()) {
    eng::Log::Line(eng::LogLevel::Warning, "levels: the lobby names no scene for arcade map ", map, "; playing '",
                   m.scene, "'");
    named = m.scene;
  }
  return std::string(named);
}

std::string_view LevelCatalogue::CampaignScene(int level) {
  switch (level) {
    case 0: case 3: case 12: return kMission4;
    case 5: case 9: case 10: case 13: return kMission3;
    case 2: case 6: case 14: return kMission5;
    case 1: case 4: case 7: case 8: case 11: return kMission6;
    default: return {};
  }
}

std::string_view LevelCatalogue::SurvivalScene() { return kMission5; }

int LevelCatalogue::NextBuildIndex(int level) {
  // Tested first, because MapOfLevel would turn a negative level into map 0 and so into build
  // index 2. With 24 levels per map, 167 is still map 6 (index 4), while 168 is map 7 and goes to
  // the lobby.
  if (level < 0) return kLobbyBuildIndex;
  const int map = MapOfLevel(level);
  return map < kArcadeMaps ? kMaps[static_cast<size_t>(map)].buildIndex : kLobbyBuildIndex;
}

float LevelCatalogue::TimeLimit(int level) { return static_cast<float>(LevelInMap(level) * 25 + 100); }

int LevelCatalogue::ArcadeQuota(int level) { return LevelInMap(level) + 2; }

const savekeys::IntKey* LevelCatalogue::ProgressKey(int level) {
  const int perMap = LevelsPerMap();
  if (level < 0 || level >= kProgressMaps * perMap) return nullptr;
  // Has to come before the division, which would put level 23 on map 0's key. No other map hands
  // over this way: level 47 stays on 47 / 24 = 1.
  if (level == perMap - 1) return &savekeys::MapLevel[1];
  return &savekeys::MapLevel[static_cast<size_t>(level / perMap)];
}

// The stored value is not consulted here; the step's `from` lets the caller compare it.
std::optional<LevelCatalogue::MapBonus> LevelCatalogue::MapBonusFor(int level) {
  for (const Bonus& b : kBonuses)
    if (b.level == level) return b.step;
  return std::nullopt;
}
