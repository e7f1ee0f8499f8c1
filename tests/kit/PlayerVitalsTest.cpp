// The player's vitals on their own: healing against the cap, a blow with and without a
// raised blocking weapon, first-aid kits, revival, and hunger that starves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fps/PlayerVitals.h"

using eng::Vector3;
using Healing = PlayerVitals::Healing;
using Hit = PlayerVitals::Hit;

namespace {

// Sets the vitals' fields directly, makes a call and checks both the returned outcome and the
// points left, since the outcome tells the caller what still has to be done. Time is passed in as
// plain seconds, so waits are tested without an application or a clock. Healing and blows run as
// tables with a new PlayerVitals per row. The later tests make several calls on one object, where
// each result depends on the state left by the call before.
struct HealCase {
  const char* name;
  float hitPoints, amount;
  bool fromNeeds;
  Healing outcome;
  float after;
};

struct Heal : ::testing::TestWithParam<HealCase> {};

TEST_P(Heal, ClampsAtTheCapAndTurnsANegativeAmountIntoABlow) {
  const HealCase& c = GetParam();
  PlayerVitals v;
  v.hitPoints = c.hitPoints;
  EXPECT_EQ(v.Heal(c.amount, c.fromNeeds), c.outcome);
  EXPECT_FLOAT_EQ(v.hitPoints, c.after);
}

// The cap cuts 195 + 90 = 285 down to 200, and half a point already counts as down. A negative
// amount is handed back as IsDamage with the points untouched, so the caller must deal the blow
// itself; the same sign with fromNeeds set lowers the points at once, 100 to 95.
INSTANTIATE_TEST_SUITE_P(Cases, Heal,
                         ::testing::ValuesIn(std::vector<HealCase>{
                             {"Adds", 100, 50, false, Healing::Healed, 150},
                             {"CapsAtTheMaximum", 195, 90, false, Healing::Healed, 200},
                             {"DownTakesNoHealing", 0.5f, 90, false, Healing::Ignored, 0.5f},
                             {"NegativeIsABlowForTheCaller", 100, -20, false, Healing::IsDamage, 100},
                             {"HungerLowersWithoutABlow", 100, -5, true, Healing::Healed, 95},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlowCase {
  const char* name;
  PlayerVitals::Blow blow;
  PlayerVitals::Guard guard;
  bool blocked;
  float left;
  Hit hit;
};

const Vector3 kAhead{0, 0, 3}, kBehind{0, 0, -3};
// The 0.75 is the share of the blow stopped: of 40 points 30 are held off and 10 get through,
// which leaves 90. The final 0.5 limits how far off the front a blow may come and still be
// stopped.
const PlayerVitals::Guard kShield{true, 0.75f, false, true, 0.5f};

struct Blows : ::testing::TestWithParam<BlowCase> {};

// The blow lands at time 12, and that time must be recorded whether or not the guard stopped part
// of it.
TEST_P(Blows, ARaisedGuardStopsItsShareOfABlowFromInFront) {
  const BlowCase& c = GetParam();
  PlayerVitals v;
  v.hitPoints = 100;
  const PlayerVitals::Intake in = v.Take(c.blow, c.guard, 12);
  EXPECT_EQ(in.blocked, c.blocked);
  EXPECT_FLOAT_EQ(v.hitPoints, c.left);
  EXPECT_EQ(in.hit, c.hit);
  EXPECT_FLOAT_EQ(v.timeLastDamaged, 12);
}

// BlockedFromInFront is the row to compare with: the unblocked rows each take away something the
// guard needs and lose the full 40. An attacker at the same spot gives a zero direction, which the
// lower limit of -0.5 still lets count as in front. Fells goes from 100 to -20, so points are not
// clamped at zero by default.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blows,
    ::testing::ValuesIn(std::vector<BlowCase>{
        {"NoGuard", {40, true, true, kAhead}, {}, false, 60, Hit::Taken},
        {"BlockedFromInFront", {40, true, true, kAhead}, kShield, true, 90, Hit::Taken},
        {"FromBehindGetsThrough", {40, true, true, kBehind}, kShield, false, 60, Hit::Taken},
        {"NoOneDealtIt", {40, true, false, {}}, kShield, false, 60, Hit::Taken},
        {"AShotPastABladeGuard", {40, false, true, kAhead}, {true, 0.75f, true, true, 0.5f}, false, 60, Hit::Taken},
        {"MidSwingNoGuard", {40, true, true, kAhead}, {true, 0.75f, false, false, 0.5f}, false, 60, Hit::Taken},
        {"AttackerOnTopOfThePlayer", {40, true, true, {}}, {true, 0.75f, false, true, -0.5f}, true, 90, Hit::Taken},
        {"Fells", {120, false, true, kBehind}, {}, false, -20, Hit::Fell},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerVitals, ADownedPlayerTakesNothingMoreAndShowsZeroWhenAsked) {
  PlayerVitals v;
  v.hitPoints = -20;
  EXPECT_EQ(v.Take({10}, {}, 1).hit, Hit::AlreadyDown);
  EXPECT_FLOAT_EQ(v.hitPoints, -20);
  // With this off, the next call to Take lifts the points from -20 to 0 even though the blow
  // itself is refused.
  v.showHpUnderZero = false;
  EXPECT_EQ(v.Take({10}, {}, 2).hit, Hit::AlreadyDown);
  EXPECT_FLOAT_EQ(v.hitPoints, 0);
  EXPECT_FLOAT_EQ(v.timeLastDamaged, 0) << "no blow registered";
}

TEST(PlayerVitals, InvulnerableRegistersTheBlowButKeepsItsPoints) {
  PlayerVitals v;
  v.invulnerable = true;
  EXPECT_EQ(v.Take({500}, {}, 3).hit, Hit::Taken);
  // The result is still Taken and the time is stamped, so a caller can react to the blow although
  // no points are lost.
  EXPECT_FLOAT_EQ(v.hitPoints, 100);
  EXPECT_FLOAT_EQ(v.timeLastDamaged, 3);
}

TEST(PlayerVitals, AKitHealsOnlyBelowTheCapAndARevivalGivesTheStartAndAHundred) {
  PlayerVitals v;
  v.hitPoints = 150;
  // The argument is the number of kits held. With none the points stay put, and at the cap the kit
  // is refused although two are held.
  EXPECT_EQ(v.UseKit(0), PlayerVitals::KitUse::NoKit);
  EXPECT_FLOAT_EQ(v.hitPoints, 150);
  EXPECT_EQ(v.UseKit(3), PlayerVitals::KitUse::Used);
  EXPECT_FLOAT_EQ(v.hitPoints, 200);
  EXPECT_EQ(v.UseKit(2), PlayerVitals::KitUse::AtCap);
  v.hitPoints = -4;
  // Revival sets the points instead of adding to them, so the -4 leaves no trace. The same 200
  // points then read as 2 on the bar, which may pass 1, and as 100 per cent.
  v.Revive();
  EXPECT_FLOAT_EQ(v.hitPoints, 200) << "100 at the start plus 100";
  EXPECT_FLOAT_EQ(v.barFill(), 2);
  EXPECT_FLOAT_EQ(v.healthPercent(), 100);
}

TEST(PlayerVitals, HungerRisesEachIntervalAndAtItsMaximumStarvesUntilThePlayerFalls) {
  PlayerVitals v;
  v.hitPoints = 8;
  v.hunger.on = true;
  v.hunger.points = 98;
  struct Beat {
    float now, hunger, hitPoints;
    bool hurt, fell;
  };
  // Rises at 7.x and 14.x; full at 14, starving every 3 s from there, 5 points each.
  const std::vector<Beat> beats = {
      {7.1f, 99, 8, false, false},  {14.2f, 100, 3, true, false}, {15.0f, 100, 3, false, false},
      {17.3f, 100, -2, true, true}, {20.4f, 100, -2, false, false},
  };
  // All beats run on one object, so their order matters. The tick at 14.2 both fills the hunger
  // and takes the first 5 points, 8 to 3. At 15.0 too little time has passed for another loss, and
  // at 17.3 the points go from 3 to -2 and the fall is reported. At 20.4 the player is already
  // down, so nothing is lost and the fall is not reported again.
  for (const Beat& b : beats) {
    const PlayerVitals::Changes c = v.Tick(b.now, 1 / 60.0f);
    EXPECT_FLOAT_EQ(v.hunger.points, b.hunger) << b.now;
    EXPECT_FLOAT_EQ(v.hitPoints, b.hitPoints) << b.now;
    EXPECT_EQ(c.hurt, b.hurt) << b.now;
    EXPECT_EQ(c.fell, b.fell) << b.now;
  }
}

// The blow at time 1 leaves 40 points and starts the wait, which ends at 8. The tick at 7.5 is too
// early; the one at 8.5, with a frame length of 1 s, adds 25 and gives 65.
TEST(PlayerVitals, RegenerationWaitsForQuietThenHealsAtItsRateUpToItsCeiling) {
  PlayerVitals v;
  v.regenerateHealth = true;
  v.hitPoints = 50;
  v.Take({10}, {}, 1);
  EXPECT_FALSE(v.Tick(7.5f, 1).health) << "7 s of quiet have not passed";
  EXPECT_TRUE(v.Tick(8.5f, 1).health);
  EXPECT_FLOAT_EQ(v.hitPoints, 65);
  // Regeneration stops at 100, lower than the 200 that kits can reach.
  v.hitPoints = 100;
  EXPECT_FALSE(v.Tick(9.5f, 1).health) << "at its ceiling of 100";
}

TEST(PlayerVitals, TheColourBandsFollowTheRawPoints) {
  using B = PlayerVitals::Band;
  // Health gets worse downwards and needs get worse upwards, so the two tables run opposite ways.
  // The edges belong to the band below them: 25 is Critical and 40 Low for health, while 65 is
  // Normal and 85 Low for a need.
  const std::vector<std::pair<float, B>> health = {{25, B::Critical}, {25.5f, B::Low}, {40, B::Low}, {41, B::Normal}};
  for (auto [points, band] : health) EXPECT_EQ(PlayerVitals::HealthBand(points), band) << points;
  const std::vector<std::pair<float, B>> need = {{65, B::Normal}, {66, B::Low}, {85, B::Low}, {86, B::Critical}};
  for (auto [points, band] : need) EXPECT_EQ(PlayerVitals::NeedBand(points), band) << points;
}

}  // namespace
