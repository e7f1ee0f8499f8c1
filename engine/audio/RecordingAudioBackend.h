#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

// Which recorded events a test asks for; an empty field matches any.
struct AudioQuery {
  std::optional<AudioEvent::Kind> kind;
  std::string_view clip;
  std::string_view source;
};

// The backend of headless runs and tests: plays nothing and writes down what it was told,
// so a test can ask what was heard, when, and how loud. A run of hundreds of levels must
// not grow with every sound, so only the latest kKeptEvents events are kept whole; the
// counts per kind and clip cover everything since the last Clear.
class RecordingAudioBackend final : public AudioBackend {
 public:
  static constexpr size_t kKeptEvents = 1024;

  // The kept events that match, oldest first.
  std::vector<AudioEvent> Find(const AudioQuery& query = {}) const;
  // The kept Play events, of one clip or (empty name) of all.
  std::vector<AudioEvent> Plays(std::string_view clip = {}) const;
  // The newest event; null when nothing was recorded since the last Clear.
  const AudioEvent* last() const;
  // Events of a kind, of one clip or (empty name) of all, since the last Clear: kept or not.
  int64_t CountOf(AudioEvent::Kind kind, std::string_view clip = {}) const;
  // Every event since the last Clear, and how many of them are still kept.
  int64_t recorded() const { return recorded_; }
  size_t kept() const { return ring_.size(); }
  void Clear();

  void Start(const AudioPlay& play) override;
  void Stop(uint32_t voice, AudioStopReason why, double time) override;
  void SetPaused(uint32_t voice, bool paused, double time) override;
  void SetVolume(uint32_t voice, float volume, double time) override;
  void SetPitch(uint32_t voice, float pitch, double time) override;

 private:
  static constexpr size_t kKinds = static_cast<size_t>(AudioEvent::Kind::Pitch) + 1;

  // A later event of a voice repeats what its Play said.
  AudioEvent& Append(AudioEvent::Kind kind, uint32_t voice, double time);
  AudioEvent& Keep(AudioEvent e);
  template <typename Visit>
  void ForEachKept(Visit visit) const;

  std::vector<AudioEvent> ring_;  // fills up to kKeptEvents, then the oldest is overwritten
  size_t oldest_ = 0;             // index of the oldest once the ring is full
  int64_t recorded_ = 0;
  // Clip names come from the clip library, so this stays as small as the library.
  std::map<std::string, std::array<int64_t, kKinds>, std::less<>> counts_;
  std::unordered_map<uint32_t, AudioEvent> live_;
};

}  // namespace eng
