// The kit menu and pause keys on their own: sequences of presses at the time scales they
// meet, and the scale each press sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fps/PauseKeys.h"

namespace {

// 'm' the menu key, 'p' the pause key; each pressed at the scale the last press set,
// starting from `start`.
struct KeyCase {
  const char* name;
  float start;
  std::string keys;
  std::vector<float> scales;
  bool menuShownAfter, pausedAfter;
};

struct Keys : ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, HoldTheGameAndGiveBackTheScaleTheyFound) {
  const KeyCase& c = GetParam();
  PauseKeys k;
  float scale = c.start;
  std::vector<float> scales;
  for (char key : c.keys) {
    scale = key == 'm' ? k.ToggleMenu(scale) : k.TogglePause(scale);
    scales.push_back(scale);
  }
  EXPECT_EQ(scales, c.scales);
  EXPECT_EQ(k.menuShown, c.menuShownAfter);
  EXPECT_EQ(k.paused, c.pausedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, Keys,
                         ::testing::ValuesIn(std::vector<KeyCase>{
                             {"MenuOpensAndCloses", 1, "mm", {0, 1}, false, false},
                             {"MenuInBulletTimeReturnsToIt", 0.35f, "mm", {0, 0.35f}, false, false},
                             {"PauseAndResume", 0.5f, "pp", {0, 0.5f}, false, false},
                             {"MenuOverAPauseKeepsTheGameHeld", 1, "pmm", {0, 0, 0}, false, true},
                             // The keys keep their own scales: lifting the pause under the menu
                             // runs the game, and the menu's next press holds it again.
                             {"PauseLiftedUnderTheMenu", 1, "pmpm", {0, 0, 1, 0}, false, false},
                             {"BulletTimePausedUnderTheMenu", 0.35f, "pmp", {0, 0, 0.35f}, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
