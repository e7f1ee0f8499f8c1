#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

PeakLimiter::PeakLimiter(int sampleRate) : PeakLimiter(sampleRate, Settings{}) {}

PeakLimiter::PeakLimiter(int sampleRate, Settings settings) : settings_(settings) {
  const Settings d;
  const float rate = sampleRate > 0 ? static_cast<float>(sampleRate) : 22050.0f;
  Settings& s = settings_;
  s.ceiling = std::clamp(Finite(s.ceiling, d.ceiling), 0.01f, 1.0f);
  s.threshold = std::clamp(Finite(s.threshold, d.threshold), 0.0f, s.ceiling);
  s.holdSeconds = std::max(0.0f, Finite(s.holdSeconds, d.holdSeconds));
  s.releaseSeconds = std::max(0.0f, Finite(s.releaseSeconds, d.releaseSeconds));
  holdFrames_ = static_cast<int64_t>(std::lround(s.holdSeconds * rate));
  release_ = s.releaseSeconds > 0 ? std::exp(-1.0f / (s.releaseSeconds * rate)) : 0.0f;
}

float PeakLimiter::Curve(float level) const {
  const float t = settings_.threshold, room = settings_.ceiling - t;
  if (level <= t) return level;
  if (room <= 0) return t;
  // Slope 1 at the threshold, flattening towards the ceiling and never reaching it.
  return t + room * std::tanh((level - t) / room);
}

void PeakLimiter::Process(float* samples, size_t frames, int channels) {
  if (!samples || channels <= 0) return;
  const size_t width = static_cast<size_t>(channels);
  const float ceiling = settings_.ceiling;
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * width;
    float peak = 0;
    for (size_t c = 0; c < width; ++c) {
      float& x = frame[c];
      if (!std::isfinite(x)) {
        x = 0;
        ++counts_.notFinite;
      }
      const float a = std::fabs(x);
      if (a > 1) ++counts_.overFullScale;
      peak = std::max(peak, a);
    }
    counts_.peakIn = std::max(counts_.peakIn, peak);

    // The envelope never sits below the frame's peak: that is what keeps every sample
    // under the ceiling without looking ahead.
    if (peak >= envelope_) {
      envelope_ = peak;
      holding_ = holdFrames_;
    } else if (holding_ > 0) {
      --holding_;
    } else {
      envelope_ = peak + (envelope_ - peak) * release_;
    }

    gain_ = envelope_ > settings_.threshold ? Curve(envelope_) / envelope_ : 1.0f;
    if (gain_ < 1) {
      counts_.leastGain = std::min(counts_.leastGain, gain_);
      for (size_t c = 0; c < width; ++c) {
        float& x = frame[c];
        if (x != 0) ++counts_.limited;
        x *= gain_;
        // The curve stays under the ceiling; where it flattens out, a last bit of float
        // rounding could land a hair over it.
        if (std::fabs(x) > ceiling) x = std::copysign(ceiling, x);
      }
    }
  }
  counts_.frames += static_cast<int64_t>(frames);
  counts_.samples += static_cast<int64_t>(frames * width);
}

}  // namespace eng
