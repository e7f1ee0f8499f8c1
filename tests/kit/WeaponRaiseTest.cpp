// Raising the weapon on its own: the three zoom modes told apart by their delay, taps and
// long holds, and prone movement that keeps the weapon down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fps/WeaponRaise.h"

namespace {

// A press script: seconds held ('h') or let go ('.'), each followed by whether the weapon
// is up at the end of it.
struct Press {
  bool held;
  float seconds;
  bool up;
};
struct RaiseCase {
  const char* name;
  int mode;
  std::vector<Press> script;
};

struct Raise : ::testing::TestWithParam<RaiseCase> {};

TEST_P(Raise, FollowsTheModesPresses) {
  const RaiseCase& c = GetParam();
  WeaponRaise r;
  r.SetMode(c.mode);
  float now = 1;
  const float frame = 1 / 60.0f;
  int i = 0;
  for (const Press& p : c.script) {
    for (float t = 0; t < p.seconds; t += frame, now += frame) r.Update(p.held, false, now, 1);
    EXPECT_EQ(r.raised, p.up) << "step " << i++;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Raise,
    ::testing::ValuesIn(std::vector<RaiseCase>{
        {"HoldOnly", 0, {{true, 1, true}, {false, 0.5f, false}, {true, 0.1f, true}, {false, 0.5f, false}}},
        {"ToggleOnEachPress", 1, {{true, 0.1f, true}, {false, 1, true}, {true, 2, false}, {false, 1, false}}},
        {"TapRaisesTapLowers", 2, {{true, 0.1f, true}, {false, 1, true}, {true, 0.1f, false}, {false, 1, false}}},
        {"LongHoldLowersOnRelease", 2, {{true, 1, true}, {false, 0.1f, false}}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponRaise, ProneMovementKeepsItDownAndTheLoweringIsTimedOnce) {
  WeaponRaise r;
  r.SetMode(1);
  r.Update(true, false, 1, 1);
  ASSERT_TRUE(r.raised);
  r.Update(true, true, 2, 1);
  EXPECT_FALSE(r.raised);
  EXPECT_FLOAT_EQ(r.loweredAt, 2);
  r.Update(false, false, 3, 1);
  EXPECT_FLOAT_EQ(r.loweredAt, 2) << "still down: the lowering keeps its time";
  r.SetMode(7);
  EXPECT_FLOAT_EQ(r.delay, 999) << "an unknown mode keeps the delay";
}

}  // namespace
