/*
 * Holds one emitter's settings and turns its calls into voices of the current AudioSystem. Play
 * and PlayOneShot first pass CanPlay, then StartVoice makes a voice that the system owns; the
 * source remembers only the id of its main one. Setters for volume, pitch and mute store the value
 * and call RefreshSource, so voices already sounding follow. Without an audio system, playback
 * calls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(AudioSource, eng::Component) {
  c.Method("Play", &AudioSource::Play);
  c.Method("Stop", &AudioSource::Stop);
  c.Method("Pause", &AudioSource::Pause);
  c.Method("UnPause", &AudioSource::UnPause);
  c.Method("PlayOneShot", &AudioSource::PlayOneShotNamed);
}

void AudioSource::Visit(FieldVisitor& v) {
  v.Field("clip", clip_);
  v.Field("volume", volume_);
  v.Field("pitch", pitch_);
  v.Field("loop", loop_);
  v.Field("mute", mute_);
  v.Field("playOnAwake", playOnAwake_);
}

// Voices hold a raw pointer to their source, so they are stopped before it goes away.
AudioSource::~AudioSource() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopSource(*this);
}

// Scene files may carry anything; out-of-range values read as the nearest sane one.
float AudioSource::volume() const { return std::isfinite(volume_) ? std::clamp(volume_, 0.0f, 1.0f) : 0.0f; }
// NaN would come through std::clamp unchanged, so it is caught first and reads as 1, while a
// stored pitch of 5 reads as 3.
float AudioSource::pitch() const { return std::isfinite(pitch_) ? std::clamp(pitch_, -3.0f, 3.0f) : 1.0f; }

void AudioSource::SetClip(std::string_view clip) {
  if (clip_ == clip) return;
  clip_ = std::string(clip);
  // Forces a lookup at the next Play. A voice already sounding has its own clip pointer and keeps
  // the old clip.
  resolved_ = nullptr;
}

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Line(LogLevel::Error, "audio: volume ", volume, " refused for '", gameObject().name(), "'");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = AudioSystem::Current()) audio->RefreshSource(*this);
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Log::Line(LogLevel::Error, "audio: pitch ", pitch, " refused for '", gameObject().name(), "'");
    return;
  }
  pitch_ = std::clamp(pitch, -3.0f, 3.0f);
  if (AudioSystem* audio = AudioSystem::Current()) audio->RefreshSource(*this);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioSystem* audio = AudioSystem::Current()) audio->RefreshSource(*this);
}

const AudioClip* AudioSource::ResolveClip() {
  if (clip_.empty()) return nullptr;
  // The name is compared, not looked up, on every play; a miss is retried, as the clip
  // may be registered later.
  if (!resolved_ || resolvedName_ != clip_) {
    AudioSystem* audio = AudioSystem::Current();
    resolved_ = audio ? audio->clips().Find(clip_) : nullptr;
    resolvedName_ = clip_;
  }
  return resolved_;
}

// The warning comes once in a source's lifetime, whichever call triggers it, because saidDisabled_
// is not reset when the source is enabled again.
bool AudioSource::CanPlay(std::string_view what) {
  if (!AudioSystem::Current()) return false;
  if (isActiveAndEnabled()) return true;
  if (!saidDisabled_)
    Log::Line(LogLevel::Warning, "audio: ", what, " on disabled source '", gameObject().name(),
              "' ignored; a disabled audio source plays nothing");
  saidDisabled_ = true;
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioSystem& audio = *AudioSystem::Current();
  // Only the main voice restarts; one-shots play on. The id of a voice that has already ended
  // matches nothing, so stopping it does no harm. If the clip cannot be resolved, the old sound
  // still stops and mainVoice_ becomes 0.
  if (mainVoice_) audio.StopVoice(mainVoice_);
  mainVoice_ = audio.StartVoice({ResolveClip(), this, 1.0f, false, transform().position()});
}

void AudioSource::Stop() {
  mainVoice_ = 0;
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopSource(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->PauseSource(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->PauseSource(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip || !CanPlay("PlayOneShot")) return;
  AudioSystem::Current()->StartVoice({clip, this, volumeScale, true, transform().position()});
}

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
  AudioSystem* audio = AudioSystem::Current();
  if (audio) PlayOneShot(audio->clips().Find(clip), volumeScale);
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio && audio->IsSourcePlaying(*this);
}

void AudioSource::PlayClipAtPoint(const AudioClip* clip, const Vector3& position, float volume) {
  // With no source, the voice plays at pitch 1, never loops, and its volume is this value times
  // the listener's.
  if (AudioSystem* audio = AudioSystem::Current()) audio->StartVoice({clip, nullptr, volume, true, position});
}

void AudioSource::PlayClipAtPoint(std::string_view clip, const Vector3& position, float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) PlayClipAtPoint(audio->clips().Find(clip), position, volume);
}

void AudioSource::OnEnable() {
  // Play goes through CanPlay, so the source must already count as active and enabled when this is
  // called.
  if (playOnAwake_ && !clip_.empty()) Play();
}

// This stops rather than pauses, so enabling the source again does not resume the old sound.
void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
