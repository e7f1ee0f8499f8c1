#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace eng {

std::vector<AudioEvent> RecordingAudioBackend::Plays(std::string_view clip) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : events_)
    if (e.kind == AudioEvent::Kind::Play && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

int RecordingAudioBackend::CountOf(AudioEvent::Kind kind, std::string_view clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == kind && (clip.empty() || e.clip == clip);
  }));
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
  live_[play.voice] = e;
  events_.push_back(std::move(e));
}

AudioEvent& RecordingAudioBackend::Append(AudioEvent::Kind kind, uint32_t voice, double time) {
  AudioEvent e;
  if (auto it = live_.find(voice); it != live_.end()) e = it->second;
  e.kind = kind;
  e.time = time;
  e.voice = voice;
  events_.push_back(std::move(e));
  return events_.back();
}

void RecordingAudioBackend::Stop(uint32_t voice, AudioStopReason why, double time) {
  Append(why == AudioStopReason::Finished ? AudioEvent::Kind::End : AudioEvent::Kind::Stop, voice, time);
  live_.erase(voice);
}

void RecordingAudioBackend::SetPaused(uint32_t voice, bool paused, double time) {
  Append(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, voice, time);
}

void RecordingAudioBackend::SetVolume(uint32_t voice, float volume, double time) {
  Append(AudioEvent::Kind::Volume, voice, time).volume = volume;
  if (auto it = live_.find(voice); it != live_.end()) it->second.volume = volume;
}

void RecordingAudioBackend::SetPitch(uint32_t voice, float pitch, double time) {
  Append(AudioEvent::Kind::Pitch, voice, time).pitch = pitch;
  if (auto it = live_.find(voice); it != live_.end()) it->second.pitch = pitch;
}

}  // namespace eng
