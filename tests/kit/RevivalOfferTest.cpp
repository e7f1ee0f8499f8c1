// The revival offer's countdown on its own: its ring steps, how long it lasts at frame
// lengths that do and do not divide its steps, and a video that stops the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fps/RevivalOffer.h"

namespace {

struct Pace {
  const char* name;
  double frame;
  int frames;  // to run out: each step of 0.2 s (0.5 s for the last) in whole frames
};

struct Countdown : ::testing::TestWithParam<Pace> {};

TEST_P(Countdown, StepsTheRingAndRunsOutAfterItsWholeFrames) {
  const Pace& c = GetParam();
  RevivalOffer offer;
  offer.Open();
  std::vector<float> fills = {offer.ringFill()};
  int frames = 0;
  for (RevivalOffer::Progress p; !p.ranOut && frames < 1000; ++frames) {
    p = offer.Advance(c.frame, false);
    if (p.stepped) fills.push_back(offer.ringFill());
  }
  EXPECT_EQ(fills, (std::vector<float>{0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f, 0.98f}));
  EXPECT_EQ(frames, c.frames);
  EXPECT_FALSE(offer.open());
  EXPECT_FALSE(offer.Take()) << "a reward after the end comes too late";
}

INSTANTIATE_TEST_SUITE_P(Cases, Countdown,
                         ::testing::ValuesIn(std::vector<Pace>{
                             {"SixtyFps", 1 / 60.0, 9 * 12 + 30},
                             {"FramesOf37ms", 0.037, 9 * 6 + 14},
                             {"QuarterSecondFrames", 0.25, 9 + 2},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RevivalOffer, AVideoOnScreenStopsTheClockAndOneClosedUnrewardedLetsItGoOn) {
  RevivalOffer offer;
  offer.Open();
  offer.Advance(0.1, false);
  offer.VideoStarted();
  ASSERT_TRUE(offer.videoRequested());
  for (int i = 0; i < 600; ++i) EXPECT_FALSE(offer.Advance(0.1, true).stepped);
  EXPECT_FLOAT_EQ(offer.ringFill(), 0.2f) << "a minute of video, and the ring has not moved";
  const RevivalOffer::Progress p = offer.Advance(0.1, false);
  EXPECT_TRUE(p.videoClosed);
  EXPECT_TRUE(p.stepped) << "the frame the video closed counts";
  EXPECT_FALSE(offer.videoRequested());
  EXPECT_TRUE(offer.Take());
  EXPECT_FALSE(offer.open());
  EXPECT_FALSE(offer.Take()) << "taken once";
}

TEST(RevivalOffer, ReopeningStartsAfreshAndAClosedOfferIgnoresTime) {
  RevivalOffer offer;
  EXPECT_FALSE(offer.Advance(5, false).ranOut);
  offer.VideoStarted();
  EXPECT_FALSE(offer.videoRequested()) << "no offer, no video to wait for";
  offer.Open();
  for (int i = 0; i < 5; ++i) offer.Advance(0.2, false);
  offer.Open();
  EXPECT_FLOAT_EQ(offer.ringFill(), 0.2f);
}

}  // namespace
