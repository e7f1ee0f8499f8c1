// The player's cries at a blow on their own: which cry, when the last one is too recent,
// when a clip is missing, and the pain flash's colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "kit/fps/PainCries.h"

namespace {

// Asks for one cry per row and checks the clip, its volume and the time before which the next cry
// must wait. That time, nextAt, is the state carried between blows: a cry moves it on, a silent
// blow must not. The random source has a fixed seed, and the checks are on ranges, so they don't
// depend on the exact draws. A separate test samples the flash colour, which needs no PainCries
// object.
struct CryCase {
  const char* name;
  bool underWater, blocked, hurtsBadly;
  float now, nextAt;
  bool withDrowning, withCries;
  const char* clip;  // nullptr: silent
};

struct Cries : ::testing::TestWithParam<CryCase> {};

TEST_P(Cries, PicksTheCryAndWaitsBeforeTheNext) {
  const CryCase& c = GetParam();
  PainCries p;
  p.little = c.withCries ? "ow" : "";
  p.big = "argh";
  p.drowning = c.withDrowning ? "gasp" : "";
  p.nextAt = c.nextAt;
  eng::Random random(3);
  const PainCries::Cry cry = p.At(c.now, c.underWater, c.blocked, c.hurtsBadly, random);
  // Stops the test on a mismatch, so the clip is not dereferenced below when it is null.
  ASSERT_EQ(cry.clip != nullptr, c.clip != nullptr);
  if (!c.clip) {
    EXPECT_FLOAT_EQ(p.nextAt, c.nextAt) << "a silent blow leaves the wait as it was";
    return;
  }
  EXPECT_EQ(*cry.clip, c.clip);
  // The new wait is counted from the blow, not from the old nextAt: a cry at 10 allows the next
  // between 10.5 and 10.75.
  EXPECT_GE(p.nextAt, c.now + 0.5f);
  EXPECT_LE(p.nextAt, c.now + 0.75f);
  // A gasp plays at full volume, while the cries above water vary and stay at half or less.
  if (c.underWater) {
    EXPECT_FLOAT_EQ(cry.volume, 1);
  } else {
    EXPECT_GE(cry.volume, 0);
    EXPECT_LE(cry.volume, 0.5f);
  }
}

// A nextAt of -1 is long past at time 10, while 10.2 is still ahead and silences the blow.
// ACryMissing withholds only the little cry, yet a blow that would call for the big one is silent
// too. Under water a guard doesn't silence the gasp, and a missing gasp is not replaced by a cry.
INSTANTIATE_TEST_SUITE_P(Cases, Cries,
                         ::testing::ValuesIn(std::vector<CryCase>{
                             {"Little", false, false, false, 10, -1, true, true, "ow"},
                             {"Big", false, false, true, 10, -1, true, true, "argh"},
                             {"TooSoon", false, false, true, 10, 10.2f, true, true, nullptr},
                             {"Blocked", false, true, true, 10, -1, true, true, nullptr},
                             {"ACryMissing", false, false, true, 10, -1, true, false, nullptr},
                             {"UnderWater", true, false, true, 10, -1, true, true, "gasp"},
                             {"UnderWaterBlockedStillGasps", true, true, false, 10, -1, true, true, "gasp"},
                             {"UnderWaterWithoutAGaspIsSilent", true, false, true, 10, -1, false, true, nullptr},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PainCries, TheFlashIsThePainColourUpToATenthDeeper) {
  eng::Random random(11);
  const eng::Color pain{1, 0, 0, 0.5f};
  // Fifty draws to cover the random part: alpha starts at the given 0.5 and stays under 0.6, while
  // red is unchanged.
  for (int i = 0; i < 50; ++i) {
    const eng::Color c = PainCries::FlashColor(pain, random);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_GE(c.a, 0.5f);
    EXPECT_LT(c.a, 0.6f);
  }
}

}  // namespace
