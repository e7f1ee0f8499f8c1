#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

// One sound starting: what the backend needs to make it, or to write it down.
struct AudioPlay {
  uint32_t voice = 0;       // names this sound in later calls
  double time = 0;          // unscaled seconds since the run started
  std::string_view clip;
  float clipLength = 0;
  std::string_view source;  // the playing object's name; empty for play-at-point
  float volume = 1;         // effective: source volume x one-shot scale x listener volume
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  bool paused = false;      // starts held (the listener is paused)
  Vector3 position{0};
};

enum class AudioStopReason { Stopped, Finished };

// What makes the sound: SDL_mixer in the window build, a recorder headless. The audio
// system decides everything (timing, volumes, when a sound ends); a backend only obeys.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const AudioPlay& play) = 0;
  virtual void Stop(uint32_t voice, AudioStopReason why, double time) = 0;
  virtual void SetPaused(uint32_t voice, bool paused, double time) = 0;
  virtual void SetVolume(uint32_t voice, float volume, double time) = 0;
  virtual void SetPitch(uint32_t voice, float pitch, double time) = 0;
};

}  // namespace eng
