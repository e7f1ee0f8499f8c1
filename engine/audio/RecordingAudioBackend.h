#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// One thing the audio system told the backend, kept for tests and the headless log.
struct AudioEvent {
  enum class Kind { Play, Stop, End, Pause, Resume, Volume, Pitch };
  Kind kind = Kind::Play;
  double time = 0;
  uint32_t voice = 0;
  std::string clip;
  std::string source;
  float volume = 1;  // effective volume at this event
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  Vector3 position{0};
};

// The backend of headless runs and tests: plays nothing and remembers everything, so a
// test can ask what was heard, when, and how loud.
class RecordingAudioBackend final : public AudioBackend {
 public:
  const std::vector<AudioEvent>& events() const { return events_; }
  // The Play events, of one clip or (empty name) of all.
  std::vector<AudioEvent> Plays(std::string_view clip = {}) const;
  int CountOf(AudioEvent::Kind kind, std::string_view clip = {}) const;
  void Clear() { events_.clear(); }

  void Start(const AudioPlay& play) override;
  void Stop(uint32_t voice, AudioStopReason why, double time) override;
  void SetPaused(uint32_t voice, bool paused, double time) override;
  void SetVolume(uint32_t voice, float volume, double time) override;
  void SetPitch(uint32_t voice, float pitch, double time) override;

 private:
  // A later event of a voice repeats what its Play said.
  AudioEvent& Append(AudioEvent::Kind kind, uint32_t voice, double time);

  std::vector<AudioEvent> events_;
  std::unordered_map<uint32_t, AudioEvent> live_;
};

}  // namespace eng
