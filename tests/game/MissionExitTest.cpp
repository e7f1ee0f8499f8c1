// Where the mission's controls lead, on their own: next in each play mode and across the
// arcade maps' edges, restart and home.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/mission/MissionExit.h"

namespace {

// Checks where leaving a mission leads, as plain values with no application running. A destination
// names its scene either by build index or by name, and Next may also change the level passed to
// it. Next runs over a table of modes and levels, while Restart and Home are checked directly.
struct NextCase {
  const char* name;
  bool arcade;
  int level;
  int levelAfter, buildIndex;
  bool campaignList;
};

struct Next : ::testing::TestWithParam<NextCase> {};

TEST_P(Next, GoesToTheNextLevelsSceneOrBackToTheCampaignList) {
  const NextCase& c = GetParam();
  // Next writes the new level through its argument, so it gets a copy and the case stays
  // unchanged.
  int level = c.level;
  const MissionExit::Destination to = MissionExit::Next(c.arcade, level);
  EXPECT_EQ(level, c.levelAfter);
  EXPECT_EQ(to.buildIndex, c.buildIndex);
  EXPECT_EQ(to.openCampaignList, c.campaignList);
  EXPECT_TRUE(to.inBackground);
  EXPECT_TRUE(to.sceneName.empty());
}

// Arcade maps hold 24 levels, so 23 + 1 = 24 enters map 1 and 47 + 1 = 48 enters map 2. Level 168
// leads to build index 1 as campaign does, but without opening the campaign list. INT_MAX stays as
// it is, since adding one would overflow a signed int.
INSTANTIATE_TEST_SUITE_P(Cases, Next,
                         ::testing::ValuesIn(std::vector<NextCase>{
                             {"CampaignKeepsItsLevel", false, 3, 3, 1, true},
                             {"Survival", false, 8, 8, 1, true},
                             {"ArcadeWithinMap0", true, 5, 6, 2, false},
                             {"ArcadeIntoMap1", true, 23, 24, 4, false},
                             {"ArcadeIntoMap2", true, 47, 48, 3, false},
                             {"ArcadeIntoMap5", true, 119, 120, 3, false},
                             {"ArcadePastTheLastSceneMap", true, 167, 168, 1, false},
                             {"ArcadeAtTheLargestIndex", true, INT_MAX, INT_MAX, 1, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MissionExit, RestartReloadsTheSceneAndHomeIsTheLobbyByName) {
  const MissionExit::Destination again = MissionExit::Restart(3);
  EXPECT_EQ(again.buildIndex, 3);
  EXPECT_TRUE(again.sceneName.empty());
  EXPECT_FALSE(again.inBackground);
  const MissionExit::Destination home = MissionExit::Home();
  EXPECT_EQ(home.sceneName, "LobbyScene");
  EXPECT_FALSE(home.inBackground);
  EXPECT_FALSE(home.openCampaignList) << "home opens the lobby's main panel";
}

}  // namespace
