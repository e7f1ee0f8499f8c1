/*
 * Turns each backend call into an AudioEvent and stores it through Keep, which updates the totals
 * and the ring of recent events. live_ holds the current state of each started voice until its
 * Stop, so later events can repeat its clip and source. Find, Plays and last read the ring, while
 * CountOf reads the totals.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace eng {

template <typename Visit>
void RecordingAudioBackend::ForEachKept(Visit visit) const {
  // Until the ring is full oldest_ is 0 and this is plain order. With oldest_ at 3 in a full ring
  // it visits 3 to 1023, then 0 to 2.
  for (size_t i = 0; i < ring_.size(); ++i) visit(ring_[(oldest_ + i) % ring_.size()]);
}

std::vector<AudioEvent> RecordingAudioBackend::Find(const AudioQuery& query) const {
  std::vector<AudioEvent> out;
  ForEachKept([&](const AudioEvent& e) {
    if (query.kind && e.kind != *query.kind) return;
    if (!query.clip.empty() && e.clip != query.clip) return;
    if (!query.source.empty() && e.source != query.source) return;
    out.push_back(e);
  });
  return out;
}

std::vector<AudioEvent> RecordingAudioBackend::Plays(std::string_view clip) const {
  return Find({.kind = AudioEvent::Kind::Play, .clip = clip});
}

const AudioEvent* RecordingAudioBackend::last() const {
  if (ring_.empty()) return nullptr;
  // The newest event sits just before the oldest: in a full ring with oldest_ at 0, that is index
  // 1023.
  return &ring_[(oldest_ + ring_.size() - 1) % ring_.size()];
}

int64_t RecordingAudioBackend::CountOf(AudioEvent::Kind kind, std::string_view clip) const {
  const auto k = static_cast<size_t>(kind);
  if (!clip.empty()) {
    auto it = counts_.find(clip);
    return it == counts_.end() ? 0 : it->second[k];
  }
  int64_t n = 0;
  for (const auto& [name, counts] : counts_) n += counts[k];
  return n;
}

// live_ is left alone, so a voice still sounding keeps its clip and source names in events
// recorded after the clear.
void RecordingAudioBackend::Clear() {
  ring_.clear();
  oldest_ = 0;
  recorded_ = 0;
  counts_.clear();
}

// Returns the stored event so that callers can amend it. Use the reference at once: a later call
// may reallocate the ring or overwrite the slot.
AudioEvent& RecordingAudioBackend::Keep(AudioEvent e) {
  ++recorded_;
  // Counting comes before the move, which would leave e.clip unusable as a key.
  auto counts = counts_.find(e.clip);
  if (counts == counts_.end()) counts = counts_.emplace(e.clip, std::array<int64_t, kKinds>{}).first;
  ++counts->second[static_cast<size_t>(e.kind)];
  if (ring_.size() < kKeptEvents) {
    ring_.push_back(std::move(e));
    return ring_.back();
  }
  AudioEvent& slot = ring_[oldest_];
  slot = std::move(e);
  oldest_ = (oldest_ + 1) % kKeptEvents;
  return slot;
}

void RecordingAudioBackend::Start(const AudioPlay& play) {
  AudioEvent e;
  e.kind = AudioEvent::Kind::Play;
  e.time = play.time;
  e.voice = play.voice;
  e.clip = std::string(play.clip);
  e.source = std::string(play.source);
  e.volume = play.volume;
  e.pitch = play.pitch;
  e.loop = play.loop;
  e.oneShot = play.oneShot;
  e.position = play.position;
  // Copied before Keep takes the event by move.
  live_[play.voice] = e;
  Keep(std::move(e));
}

AudioEvent& RecordingAudioBackend::Append(AudioEvent::Kind kind, uint32_t voice, double time) {
  AudioEvent e;
  // A voice with no live entry gets default fields and an empty clip name, and is counted under
  // that name.
  if (auto it = live_.find(voice); it != live_.end()) e = it->second;
  e.kind = kind;
  e.time = time;
  e.voice = voice;
  return Keep(std::move(e));
}

void RecordingAudioBackend::Stop(uint32_t voice, AudioStopReason why, double time) {
  // The event must be added before the erase, because Append reads the voice's details from live_.
  Append(why == AudioStopReason::Finished ? AudioEvent::Kind::End : AudioEvent::Kind::Stop, voice, time);
  live_.erase(voice);
}

void RecordingAudioBackend::SetPaused(uint32_t voice, bool paused, double time) {
  Append(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, voice, time);
}

void RecordingAudioBackend::SetVolume(uint32_t voice, float volume, double time) {
  // Append fills in the previous volume, which is replaced here; live_ is then updated so that
  // later events carry the new one.
  Append(AudioEvent::Kind::Volume, voice, time).volume = volume;
  if (auto it = live_.find(voice); it != live_.end()) it->second.volume = volume;
}

void RecordingAudioBackend::SetPitch(uint32_t voice, float pitch, double time) {
  Append(AudioEvent::Kind::Pitch, voice, time).pitch = pitch;
  if (auto it = live_.find(voice); it != live_.end()) it->second.pitch = pitch;
}

}  // namespace eng
