#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// The last thing the mix goes through before the device: keeps every sample under a
// ceiling however many guns fire at once. It sees no sample ahead, so the gain falls at
// once when a louder peak arrives (nothing can slip past) and comes back slowly, after a
// short hold, so a burst is turned down as a whole instead of being chopped into a buzz.
// Below the threshold it does nothing at all; between the threshold and the ceiling the
// curve bends smoothly (a soft knee), so peaks are rounded, never squared off.
//
// Samples are floats with full scale at 1, interleaved when there are several channels;
// the channels of one frame share one gain so the picture does not lean.
class PeakLimiter {
 public:
  struct Settings {
    float threshold = 0.7f;      // gain reduction starts here
    float ceiling = 0.944f;      // no sample leaves louder than this (-0.5 dBFS)
    float holdSeconds = 0.012f;  // the gain stays down this long after the last peak
    float releaseSeconds = 0.18f;  // then recovers with this time constant
  };

  // What the limiter has seen since the last ResetCounts. `overFullScale` are the input
  // samples beyond 1: each of them would have clipped without the limiter.
  struct Counts {
    int64_t frames = 0;
    int64_t samples = 0;
    int64_t overFullScale = 0;
    int64_t limited = 0;       // samples turned down at all
    int64_t notFinite = 0;     // NaN or infinite input, played as silence
    float peakIn = 0;          // the loudest input sample
    float leastGain = 1;       // the deepest reduction, as a factor
  };

  // Settings out of order (a ceiling above 1, a threshold over the ceiling, negative
  // times) are put in order rather than refused: the mix must always go through.
  explicit PeakLimiter(int sampleRate);
  PeakLimiter(int sampleRate, Settings settings);

  void Process(float* samples, size_t frames, int channels = 1);

  const Settings& settings() const { return settings_; }
  const Counts& counts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }
  // The gain the last frame got, 1 when nothing is being held down.
  float gain() const { return gain_; }
  // The level, for an envelope at `level`, that a sample at that level leaves with.
  float Curve(float level) const;

 private:
  Settings settings_;
  float release_ = 0;  // per-frame decay factor of the envelope
  int64_t holdFrames_ = 0;
  float envelope_ = 0;
  int64_t holding_ = 0;
  float gain_ = 1;
  Counts counts_;
};

}  // namespace eng
