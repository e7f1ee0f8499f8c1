// The level catalogue, the progress a win stores, the play mode and the saved-state
// arithmetic: tables as players and the saved files know them, one case a test.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/LevelProgress.h"
#include "game/shared/LevelSelectionScript.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"
#include "tests/support/TestApp.h"

using namespace eng;
using testing_support::TestApp;

namespace {

// Turns a level number into a case name. GoogleTest takes only letters, digits and underscores
// there, so a negative level must be replaced before it gets here, as the next table does with
// 9999 for -1.
std::string Name(int level) { return "level" + std::to_string(level); }

// --- where "next" goes ------------------------------------------------------------------

struct NextCase {
  // newIndex is the index after the advance, not the level just won. Winning level 23 therefore
  // asks for 24, which is already the first level of the following map.
  int newIndex, buildIndex;
};

struct NextBuildIndex : ::testing::TestWithParam<NextCase> {};

// No TestApp is built here, so the lookup has to answer without a running application.
TEST_P(NextBuildIndex, FollowsTheMapOfTheAdvancedLevel) {
  EXPECT_EQ(LevelCatalogue::NextBuildIndex(GetParam().newIndex), GetParam().buildIndex);
}

// Rows sit on both sides of each change: 23 still gives 2 and 24 gives 4, 47 gives 4 and 48 gives
// 3. From 168 up, and below zero, the answer is 1, so running off the end of the arcade levels
// still yields a usable index.
INSTANTIATE_TEST_SUITE_P(ByLevel, NextBuildIndex,
                         ::testing::ValuesIn(std::vector<NextCase>{
                             {1, 2}, {23, 2}, {24, 4}, {47, 4}, {48, 3}, {71, 3}, {72, 4}, {96, 4}, {119, 4},
                             {120, 3}, {143, 3}, {144, 4}, {167, 4}, {168, 1}, {500, 1}, {-1, 1}}),
                         [](const auto& info) { return Name(info.param.newIndex < 0 ? 9999 : info.param.newIndex); });

// Each arcade map's scene sits at the build index that "next" loads for its levels.
TEST(LevelCatalogueScenes, EveryArcadeMapsSceneIsWhereNextGoes) {
  TestApp t;
  // Ties two separate tables together: the scene name of a map is looked up in the build list and
  // must land on the index NextBuildIndex gives for that map's first level. Reordering the build
  // scenes without changing NextBuildIndex fails here.
  for (int map = 0; map < LevelCatalogue::kArcadeMaps; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    const std::string scene(LevelCatalogue::ArcadeScene(map));
    EXPECT_EQ(SceneManager::BuildIndexOf(scene), LevelCatalogue::NextBuildIndex(LevelCatalogue::FirstLevelOfMap(map)));
  }
  EXPECT_EQ(SceneManager::BuildIndexOf(LevelCatalogue::kLobbyScene), LevelCatalogue::kLobbyBuildIndex);
  // These scenes only have to be found, at any index from 0 up. Their position is not fixed by
  // this test, unlike that of the arcade and lobby scenes above.
  for (int level = 0; level < LevelCatalogue::kCampaignLevels; ++level)
    EXPECT_GE(SceneManager::BuildIndexOf(std::string(LevelCatalogue::CampaignScene(level))), 0) << "level " << level;
  EXPECT_GE(SceneManager::BuildIndexOf(std::string(LevelCatalogue::SurvivalScene())), 0);
}

// Shared by two suites: map holds a map number for ArcadeScene and a level index for
// CampaignScene.
struct SceneCase {
  int map;
  const char* scene;
};

struct ArcadeScene : ::testing::TestWithParam<SceneCase> {};

TEST_P(ArcadeScene, ByMapNumber) { EXPECT_EQ(LevelCatalogue::ArcadeScene(GetParam().map), GetParam().scene); }

// The names are compared letter for letter with their odd spelling, so tidying one here breaks the
// match. Map 7 gives the same scene as map 6.
INSTANTIATE_TEST_SUITE_P(Maps, ArcadeScene,
                         ::testing::ValuesIn(std::vector<SceneCase>{{0, "square rounder env"},
                                                                    {1, "GameScene Old"},
                                                                    {2, "3 envirment new lightning"},
                                                                    {3, "GameScene Old"},
                                                                    {4, "GameScene Old"},
                                                                    {5, "3 envirment new lightning"},
                                                                    {6, "GameScene Old"},
                                                                    {7, "GameScene Old"}}),
                         [](const auto& info) { return "map" + std::to_string(info.param.map); });

// The map screen's table: maps 5 and 6, and any past them, play what the lobby names in
// Mission3 and Mission5; the others keep their own scene whatever the lobby says.
struct LobbySceneCase {
  int map;
  // mission3 matters for map 5 only, and mission5 for map 6 and for numbers outside the list,
  // below zero as well as above. An empty string means that the lobby names nothing.
  const char *mission3, *mission5, *scene;
};

struct ArcadeSceneFromLobby : ::testing::TestWithParam<LobbySceneCase> {};

TEST_P(ArcadeSceneFromLobby, ByMapNumber) {
  TestApp t;
  const LobbySceneCase& c = GetParam();
  EXPECT_EQ(LevelCatalogue::ArcadeScene(c.map, c.mission3, c.mission5), c.scene);
}

// "M3" and "M5" are no real scene names, so a row shows plainly which source was used. In the last
// two rows the needed name is empty and the result falls back to the scene the one-argument form
// gives for that map.
INSTANTIATE_TEST_SUITE_P(
    Maps, ArcadeSceneFromLobby,
    ::testing::ValuesIn(std::vector<LobbySceneCase>{{0, "M3", "M5", "square rounder env"},
                                                    {1, "M3", "M5", "GameScene Old"},
                                                    {2, "M3", "M5", "3 envirment new lightning"},
                                                    {3, "M3", "M5", "GameScene Old"},
                                                    {4, "M3", "M5", "GameScene Old"},
                                                    {5, "M3", "M5", "M3"},
                                                    {6, "M3", "M5", "M5"},
                                                    {7, "M3", "M5", "M5"},
                                                    {-1, "M3", "M5", "M5"},
                                                    {5, "", "M5", "3 envirment new lightning"},
                                                    {6, "M3", "", "GameScene Old"}}),
    [](const auto& info) {
      // Adding one turns map -1 into "map0", since a minus sign is not allowed in a case name. The
      // suffix keeps the two rows for map 5 apart, as "map6" and "map6Unnamed", because names
      // within a suite must be unique.
      return "map" + std::to_string(info.param.map + 1) + (*info.param.mission3 && *info.param.mission5 ? "" : "Unnamed");
    });

// The lobby's own Mission3 and Mission5 are the catalogue's scenes of maps 5 and 6.
TEST(ArcadeSceneFromLobby, TheCataloguesNamesAreTheLobbys) {
  // Both forms have to agree for every map from 0 to 8 when the lobby passes these two names.
  // Changing a scene in one place only shows up here.
  for (int map = 0; map < 9; ++map)
    EXPECT_EQ(LevelCatalogue::ArcadeScene(map, "3 envirment new lightning", "GameScene Old"),
              LevelCatalogue::ArcadeScene(map))
        << "map " << map;
}

struct LevelOfMapCase {
  int map, level, index;
};

struct ArcadeLevel : ::testing::TestWithParam<LevelOfMapCase> {};

// Checks the sum and both ways back: map 3, level 5 gives 3 * 24 + 5 = 77, and 77 splits into map
// 3 and level 5 again.
TEST_P(ArcadeLevel, IsTheLevelPlusTwentyFourPerMap) {
  const LevelOfMapCase& c = GetParam();
  EXPECT_EQ(LevelCatalogue::ArcadeLevel(c.map, c.level), c.index);
  EXPECT_EQ(LevelCatalogue::MapOfLevel(c.index), c.map);
  EXPECT_EQ(LevelCatalogue::LevelInMap(c.index), c.level);
}

// Level 23 is the last of a map, where an error of one would spill into the next: 6 * 24 + 23 =
// 167 must still belong to map 6.
INSTANTIATE_TEST_SUITE_P(Levels, ArcadeLevel,
                         ::testing::ValuesIn(std::vector<LevelOfMapCase>{{0, 0, 0}, {0, 23, 23}, {3, 5, 77}, {6, 23, 167}}),
                         [](const auto& info) { return "index" + std::to_string(info.param.index); });

struct MapBaseCase {
  int map, base;
  const char* key;
};

struct MapBase : ::testing::TestWithParam<MapBaseCase> {};

// MapKey hands back a pointer that may be null, so the ASSERT has to come before the name is read.
// With an EXPECT the test would go on and dereference null.
TEST_P(MapBase, IsTheFreshKeysValue) {
  const MapBaseCase& c = GetParam();
  EXPECT_EQ(LevelCatalogue::MapBase(c.map), c.base);
  ASSERT_NE(LevelCatalogue::MapKey(c.map), nullptr);
  EXPECT_EQ(LevelCatalogue::MapKey(c.map)->name, c.key);
}

// The first three rows follow 24 per map, for example 6 * 24 = 144. The row for map 8 expects 168,
// not 192, so the base can't be replaced by that product for every map.
INSTANTIATE_TEST_SUITE_P(Maps, MapBase,
                         ::testing::ValuesIn(std::vector<MapBaseCase>{{0, 0, "LeveliNDEX"},
                                                                      {1, 24, "LeveliNDEXtwo"},
                                                                      {6, 144, "LeveliNDEXseven"},
                                                                      {8, 168, "LeveliNDEXnine"}}),
                         [](const auto& info) { return "map" + std::to_string(info.param.map); });

// The keys cover maps 0 to 8. Outside that range the result is null on either side, and a caller
// has to test for it before using the key.
TEST(MapBase, NoKeyPastTheLastMap) {
  EXPECT_EQ(LevelCatalogue::MapKey(9), nullptr);
  EXPECT_EQ(LevelCatalogue::MapKey(-1), nullptr);
}

struct CampaignScene : ::testing::TestWithParam<SceneCase> {};

TEST_P(CampaignScene, ByLevelIndex) { EXPECT_EQ(LevelCatalogue::CampaignScene(GetParam().map), GetParam().scene); }

// Level 15 has no campaign scene and gives an empty name instead of repeating an earlier one.
INSTANTIATE_TEST_SUITE_P(Levels, CampaignScene,
                         ::testing::ValuesIn(std::vector<SceneCase>{{0, "square rounder env"},
                                                                    {1, "square rounder env"},
                                                                    {2, "GameScene Old"},
                                                                    {3, "square rounder env"},
                                                                    {5, "3 envirment new lightning"},
                                                                    {8, "square rounder env"},
                                                                    {9, "3 envirment new lightning"},
                                                                    {14, "GameScene Old"},
                                                                    {15, ""}}),
                         [](const auto& info) { return Name(info.param.map); });

// --- the level clock's limit and the arcade quota -----------------------------------------

struct LevelCase {
  // Limit and quota depend on the position within the map, not on the whole index. Level 30 is the
  // seventh level of map 1, position 6, so its limit is 100 + 6 * 25 = 250 and its quota 6 + 2 =
  // 8.
  int level;
  float limit;
  int map, quota;
};

struct LevelNumbers : ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelNumbers, LimitMapAndQuota) {
  TestApp t;
  const LevelCase& c = GetParam();
  EXPECT_FLOAT_EQ(LevelCatalogue::TimeLimit(c.level), c.limit);
  EXPECT_EQ(LevelCatalogue::MapOfLevel(c.level), c.map);
  EXPECT_EQ(LevelCatalogue::ArcadeQuota(c.level), c.quota);
}

// Pairs such as 23 and 24, or 47 and 48, show both numbers falling back to 100 and 2 as a new map
// begins.
INSTANTIATE_TEST_SUITE_P(ByLevel, LevelNumbers,
                         ::testing::ValuesIn(std::vector<LevelCase>{{0, 100, 0, 2},
                                                                    {1, 125, 0, 3},
                                                                    {23, 675, 0, 25},
                                                                    {24, 100, 1, 2},
                                                                    {30, 250, 1, 8},
                                                                    {47, 675, 1, 25},
                                                                    {48, 100, 2, 2},
                                                                    {167, 675, 6, 25},
                                                                    {215, 675, 8, 25}}),
                         [](const auto& info) { return Name(info.param.level); });

// The limit, map and quota treat a negative level as level 0, but ProgressKey returns null for it,
// so no progress can be filed under a level that doesn't exist.
TEST(LevelCatalogueGuards, ANegativeLevelPlaysAsTheFirstAndNoLevelsPerMapCountsTwentyFour) {
  TestApp t;
  EXPECT_FLOAT_EQ(LevelCatalogue::TimeLimit(-5), 100);
  EXPECT_EQ(LevelCatalogue::MapOfLevel(-5), 0);
  EXPECT_EQ(LevelCatalogue::ArcadeQuota(-5), 2);
  EXPECT_EQ(LevelCatalogue::ProgressKey(-5), nullptr);
  // TotalLevels is the number of levels per map and can be changed from outside. With zero the
  // catalogue counts 24 instead: level 30 is still position 6 of map 1, hence 250.
  LevelManegs::TotalLevels = 0;
  EXPECT_EQ(LevelCatalogue::MapOfLevel(30), 1);
  EXPECT_FLOAT_EQ(LevelCatalogue::TimeLimit(30), 250);
  // Two lookups ran with the zero in place, yet the log must hold a single line about it.
  EXPECT_EQ(t.CountLogged("levels per map"), 1) << "said once";
  // The static would otherwise keep its zero. Restart has to bring back 24, or one run's value
  // would leak into the next.
  t.Restart();
  EXPECT_EQ(LevelManegs::TotalLevels, 24) << "a new run starts from the class's own value";
}

// --- progress on a win ------------------------------------------------------------------

struct WinCase {
  // key is the one the win is written to, which isn't always the key of the level's own map, and
  // stored is the level plus one. The last two fields are AvailMissions before and after the win.
  int level;
  const char* key;
  int stored;
  int availBefore, availAfter;
};

struct ArcadeWin : ::testing::TestWithParam<WinCase> {};

// StoryMode is switched off first because StoreWin writes to a different key in story mode. The
// default of -1 makes a key that was never written differ from a stored 0.
TEST_P(ArcadeWin, RaisesTheMapKeyAndOpensTheNextMapAtItsLevels) {
  const WinCase& c = GetParam();
  TestApp t;
  LevelSelectionScript::StoryMode = false;
  Prefs::SetInt("AvailMissions", c.availBefore);
  LevelProgress::StoreWin(c.level);
  EXPECT_EQ(Prefs::GetInt(c.key, -1), c.stored);
  EXPECT_EQ(Prefs::GetInt("AvailMissions", 0), c.availAfter);
  EXPECT_EQ(LevelCatalogue::ProgressKey(c.level)->name, c.key);
}

// Maps 0 and 1 open the next map at their first level (0 and 24), maps 2 and 3 at their last (71
// and 95). A value that is already higher stays, as with level 0 from 2. Winning level 23 writes
// 24 into the second map's key, while 47 writes 48 into that same key.
INSTANTIATE_TEST_SUITE_P(AtTheBorders, ArcadeWin,
                         ::testing::ValuesIn(std::vector<WinCase>{{0, "LeveliNDEX", 1, 0, 1},
                                                                  {0, "LeveliNDEX", 1, 2, 2},
                                                                  {22, "LeveliNDEX", 23, 0, 0},
                                                                  {23, "LeveliNDEXtwo", 24, 1, 1},
                                                                  {24, "LeveliNDEXtwo", 25, 1, 2},
                                                                  {47, "LeveliNDEXtwo", 48, 1, 1},
                                                                  {71, "LeveliNDEXthree", 72, 2, 3},
                                                                  {95, "LeveliNDEXfour", 96, 3, 4},
                                                                  {167, "LeveliNDEXseven", 168, 4, 4},
                                                                  {191, "LeveliNDEXeight", 192, 4, 4},
                                                                  {215, "LeveliNDEXnine", 216, 4, 4}}),
                         [](const auto& info) {
                           return Name(info.param.level) + "from" + std::to_string(info.param.availBefore);
                         });

TEST(LevelProgressRules, PastTheMapsOrBelowTheBestNothingMoves) {
  TestApp t;
  // Level 216 is the first one past the nine keyed maps, so no map key may appear in the store.
  LevelProgress::StoreWin(216);
  for (auto& k : savekeys::MapLevel) EXPECT_FALSE(Prefs::HasKey(k.name)) << "216 changes nothing";
  // A win on level 0 would store 1, which is below the 10 already there. The map bonus is left out
  // too, although the same win on an empty store raises AvailMissions to 1.
  Prefs::SetInt("LeveliNDEX", 10);
  LevelProgress::StoreWin(0);
  EXPECT_EQ(Prefs::GetInt("LeveliNDEX", 0), 10) << "no write below the stored best";
  EXPECT_FALSE(Prefs::HasKey("AvailMissions")) << "and no map bonus";
  // From here on wins go to ObjectiveHandler. Level 2 would store 3 and leaves the 6 alone, while
  // level 6 stores 7.
  LevelSelectionScript::StoryMode = true;
  Prefs::SetInt("ObjectiveHandler", 6);
  LevelProgress::StoreWin(2);
  EXPECT_EQ(Prefs::GetInt("ObjectiveHandler", 0), 6);
  LevelProgress::StoreWin(6);
  EXPECT_EQ(Prefs::GetInt("ObjectiveHandler", 0), 7);
  // Adding one to the largest int would overflow, so the stored value stops at the limit.
  LevelProgress::StoreWin(std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetInt("ObjectiveHandler", 0), std::numeric_limits<int>::max()) << "held at the int range";
}

// --- the play mode ------------------------------------------------------------------------

struct ModeCase {
  bool story, survival;
  PlayMode mode;
};

struct CurrentMode : ::testing::TestWithParam<ModeCase> {};

TEST_P(CurrentMode, FromTheTwoFlags) {
  TestApp t;
  LevelSelectionScript::StoryMode = GetParam().story;
  LevelSelectionScript::SurvivalMode = GetParam().survival;
  EXPECT_EQ(PlayModes::Current(), GetParam().mode);
}

// All four combinations are listed. The survival flag counts only together with story: without
// story the mode is Arcade whether it is set or not.
INSTANTIATE_TEST_SUITE_P(Flags, CurrentMode,
                         ::testing::Values(ModeCase{true, false, PlayMode::Campaign},
                                           ModeCase{true, true, PlayMode::Survival},
                                           ModeCase{false, false, PlayMode::Arcade},
                                           ModeCase{false, true, PlayMode::Arcade}),
                         [](const auto& info) {
                           return std::string(info.param.story ? "Story" : "NoStory") +
                                  (info.param.survival ? "Survival" : "NoSurvival");
                         });

// --- adding to a stored int -----------------------------------------------------------------

struct AddCase {
  const char* what;
  int stored, delta, expected;
  // Whether the sum had to be cut and a log line written. Reaching the limit exactly is not a cut.
  bool said;
};

struct SavedIntAdd : ::testing::TestWithParam<AddCase> {};

// Reads the value back as well, so the returned sum and the stored one can't drift apart.
TEST_P(SavedIntAdd, StaysInTheIntRange) {
  TestApp t;
  const AddCase& c = GetParam();
  SavedState::Set(savekeys::TotalEarning, c.stored);
  EXPECT_EQ(SavedState::Add(savekeys::TotalEarning, c.delta), c.expected);
  EXPECT_EQ(SavedState::Get(savekeys::TotalEarning), c.expected);
  EXPECT_EQ(t.CountLogged("past the int range"), c.said ? 1 : 0);
}

constexpr int kTop = std::numeric_limits<int>::max();
constexpr int kBottom = std::numeric_limits<int>::min();

// kTop - 50 plus 249 would pass the top by 199 and is held there with one log line, while kTop -
// 249 plus 249 lands on it silently. Below, kBottom + 5 minus 100 is held at kBottom.
INSTANTIATE_TEST_SUITE_P(Sums, SavedIntAdd,
                         ::testing::Values(AddCase{"Reward", 100, 149, 249, false},
                                           AddCase{"RewardAtTheTop", kTop - 50, 249, kTop, true},
                                           AddCase{"UpToTheTopExactly", kTop - 249, 249, kTop, false},
                                           AddCase{"PriceBelowTheBottom", kBottom + 5, -100, kBottom, true},
                                           AddCase{"Nothing", kTop, 0, kTop, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
