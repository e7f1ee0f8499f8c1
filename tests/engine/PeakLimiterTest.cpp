// The master-bus limiter on sample buffers made in the test: loud mixes stay under the
// ceiling, quiet ones pass untouched, and the gain comes back after a burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/PeakLimiter.h"

using eng::PeakLimiter;

namespace {

constexpr int kRate = 22050;

int Frames(double seconds) { return static_cast<int>(seconds * kRate); }

// A tone and, over part of it, a burst of noise: a level's ambience with shots over it.
struct Piece {
  double seconds;
  float tone;   // sine amplitude at 220 Hz
  float noise;  // noise amplitude on top
};

std::vector<float> Make(const std::vector<Piece>& pieces) {
  std::vector<float> out;
  uint32_t seed = 12345;
  for (const Piece& p : pieces) {
    for (int i = 0; i < Frames(p.seconds); ++i) {
      seed = seed * 1664525u + 1013904223u;
      const float n = (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24)) * 2 - 1;
      const double t = static_cast<double>(out.size()) / kRate;
      out.push_back(p.tone * static_cast<float>(std::sin(2 * M_PI * 220 * t)) + p.noise * n);
    }
  }
  return out;
}

float Peak(const std::vector<float>& v, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

// Runs the whole signal through in blocks of the size the mixer hands over.
std::vector<float> Limit(PeakLimiter& limiter, std::vector<float> v, size_t block = 1024) {
  for (size_t at = 0; at < v.size(); at += block) limiter.Process(v.data() + at, std::min(block, v.size() - at));
  return v;
}

struct Mix {
  const char* name;
  std::vector<Piece> pieces;
};

class LoudMixTest : public ::testing::TestWithParam<Mix> {};

TEST_P(LoudMixTest, NoSampleLeavesAboveTheCeiling) {
  const std::vector<float> in = Make(GetParam().pieces);
  PeakLimiter limiter(kRate);
  const std::vector<float> out = Limit(limiter, in);
  EXPECT_LE(Peak(out, 0, out.size()), limiter.settings().ceiling);
  // Held down, not silenced: the loudest moments still come close to the ceiling.
  EXPECT_GT(Peak(out, 0, out.size()), 0.85f * limiter.settings().ceiling);
  EXPECT_GT(limiter.counts().overFullScale, 0) << "the mix was loud enough to clip";
}

const std::vector<Mix> kLoudMixes = {
    {"ToneJustOverFullScale", {{0.5, 1.1f, 0}}},
    {"ToneThreeTimesFullScale", {{0.5, 3.0f, 0}}},
    {"VolleyOfShots", {{0.1, 0.3f, 0}, {0.05, 0.3f, 2.5f}, {0.05, 0.3f, 0}, {0.05, 0.3f, 4.0f}, {0.2, 0.3f, 0}}},
    {"ExplosionOverMusic", {{0.2, 0.5f, 0}, {0.6, 0.5f, 6.0f}}},
};

INSTANTIATE_TEST_SUITE_P(Mixes, LoudMixTest, ::testing::ValuesIn(kLoudMixes),
                         [](const auto& info) { return std::string(info.param.name); });

class QuietMixTest : public ::testing::TestWithParam<Mix> {};

TEST_P(QuietMixTest, PassesUntouched) {
  const std::vector<float> in = Make(GetParam().pieces);
  PeakLimiter limiter(kRate);
  const std::vector<float> out = Limit(limiter, in);
  EXPECT_EQ(out, in);
  EXPECT_EQ(limiter.counts().limited, 0);
  EXPECT_EQ(limiter.counts().overFullScale, 0);
  EXPECT_FLOAT_EQ(limiter.gain(), 1);
}

const std::vector<Mix> kQuietMixes = {
    {"Silence", {{0.3, 0, 0}}},
    {"MenuMusic", {{0.5, 0.4f, 0}}},
    {"ShotsJustUnderTheThreshold", {{0.2, 0.3f, 0}, {0.1, 0.3f, 0.39f}, {0.2, 0.3f, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Mixes, QuietMixTest, ::testing::ValuesIn(kQuietMixes),
                         [](const auto& info) { return std::string(info.param.name); });

// A burst, then the ambience alone: turned down during and just after the burst, as it
// was before within a second.
struct Burst {
  const char* name;
  float level;
  double seconds;
};

class BurstTest : public ::testing::TestWithParam<Burst> {};

TEST_P(BurstTest, GainComesBackSlowlyAfterTheBurst) {
  const Burst& b = GetParam();
  const double lead = 0.2, tail = 1.2;
  const std::vector<float> in = Make({{lead, 0.4f, 0}, {b.seconds, 0.4f, b.level}, {tail, 0.4f, 0}});
  PeakLimiter limiter(kRate);
  const std::vector<float> out = Limit(limiter, in);
  const size_t end = static_cast<size_t>(Frames(lead) + Frames(b.seconds));
  // Just after the burst the ambience is still held down: the gain does not snap back.
  const size_t soon = end + static_cast<size_t>(Frames(0.03));
  EXPECT_LT(Peak(out, end, soon), 0.95f * Peak(in, end, soon));
  // A second later it is the ambience again, sample for sample.
  const size_t later = end + static_cast<size_t>(Frames(1.0));
  EXPECT_TRUE(std::equal(out.begin() + static_cast<long>(later), out.end(), in.begin() + static_cast<long>(later)));
  EXPECT_FLOAT_EQ(limiter.gain(), 1);
  // Before the burst nothing was touched.
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + Frames(lead), in.begin()));
}

const std::vector<Burst> kBursts = {
    {"OneShot", 2.0f, 0.02},
    {"LongBurst", 3.0f, 0.4},
    {"Explosion", 8.0f, 0.15},
};

INSTANTIATE_TEST_SUITE_P(Bursts, BurstTest, ::testing::ValuesIn(kBursts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeakLimiterTest, CountsEverySampleThatWouldHaveClipped) {
  std::vector<float> in(1000, 0.2f);
  for (size_t i : {10u, 11u, 500u, 999u}) in[i] = (i % 2 ? -1.5f : 1.01f);
  in[600] = 1.0f;  // full scale itself does not clip
  PeakLimiter limiter(kRate);
  Limit(limiter, in, 64);
  EXPECT_EQ(limiter.counts().overFullScale, 4);
  EXPECT_EQ(limiter.counts().samples, 1000);
  EXPECT_FLOAT_EQ(limiter.counts().peakIn, 1.5f);
  EXPECT_LT(limiter.counts().leastGain, 1);
}

TEST(PeakLimiterTest, BrokenSamplesPlayAsSilenceAndAreCounted) {
  std::vector<float> in = {0.1f, std::numeric_limits<float>::quiet_NaN(), 0.2f,
                           std::numeric_limits<float>::infinity(), 0.1f};
  PeakLimiter limiter(kRate);
  const std::vector<float> out = Limit(limiter, in);
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0, 0.2f, 0, 0.1f}));
  EXPECT_EQ(limiter.counts().notFinite, 2);
  EXPECT_FLOAT_EQ(limiter.gain(), 1) << "a broken sample must not hold the mix down";
}

TEST(PeakLimiterTest, ChannelsOfAFrameShareOneGain) {
  // Left carries the shot, right only the ambience: both go down together.
  std::vector<float> in;
  for (int i = 0; i < 200; ++i) {
    in.push_back(i % 2 ? -2.0f : 2.0f);
    in.push_back(0.25f);
  }
  PeakLimiter limiter(kRate);
  std::vector<float> out = in;
  limiter.Process(out.data(), 200, 2);
  for (size_t f = 0; f < 200; ++f) {
    EXPECT_LE(std::fabs(out[2 * f]), limiter.settings().ceiling);
    EXPECT_NEAR(out[2 * f + 1] / 0.25f, std::fabs(out[2 * f]) / 2.0f, 1e-5f) << "frame " << f;
  }
}

TEST(PeakLimiterTest, SettingsOutOfOrderArePutInOrder) {
  PeakLimiter limiter(kRate, {2.0f, 1.5f, -1.0f, std::numeric_limits<float>::quiet_NaN()});
  EXPECT_LE(limiter.settings().ceiling, 1.0f);
  EXPECT_LE(limiter.settings().threshold, limiter.settings().ceiling);
  EXPECT_GE(limiter.settings().holdSeconds, 0);
  EXPECT_TRUE(std::isfinite(limiter.settings().releaseSeconds));
  std::vector<float> loud = Make({{0.1, 4.0f, 0}});
  const std::vector<float> out = Limit(limiter, loud);
  EXPECT_LE(Peak(out, 0, out.size()), limiter.settings().ceiling);
}

}  // namespace
