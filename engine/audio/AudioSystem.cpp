/*
 * Tracks every sounding voice and tells the backend what to do with it. StartVoice works out
 * volume, pitch and looping and adds the voice; setters reach live voices through Refresh;
 * OnEndOfFrame advances them and ends those that are done. Voices leave the list through Remove,
 * which also informs the backend. Pause has two independent parts, one per voice and one for the
 * listener, and a voice advances only when neither is set.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_REGISTER_MODULE(AudioSystem);

AudioSystem* AudioSystem::Current() { return Application::Find<AudioSystem>(); }

RecordingAudioBackend* AudioSystem::recording() {
  AudioSystem* self = Current();
  return self ? dynamic_cast<RecordingAudioBackend*>(self->backend_.get()) : nullptr;
}

// A recording backend is there from the start and UseBackend ignores null, so backend_ can be used
// without a check.
AudioSystem::AudioSystem(Application& app)
    : app_(app), backend_(std::make_unique<RecordingAudioBackend>()) {
  clips_.LoadFile((std::filesystem::path(app.contentDir()) / "audio" / "clips.json").string());
}

AudioSystem::~AudioSystem() {
  while (!voices_.empty()) Remove(voices_.size() - 1, AudioStopReason::Stopped);
}

// The old voices must be stopped before the swap, as the new backend was never told of their ids.
void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  while (!voices_.empty()) Remove(voices_.size() - 1, AudioStopReason::Stopped);
  backend_ = std::move(backend);
}

double AudioSystem::Now() const { return app_.clock().unscaledTime(); }

void AudioSystem::SetListenerVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Line(LogLevel::Error, "audio: listener volume ", volume, " refused; keeping ", listenerVolume_);
    return;
  }
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (Voice& v : voices_) Refresh(v);
}

void AudioSystem::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  const double now = Now();
  // A voice its source paused stays paused when the listener resumes.
  for (Voice& v : voices_)
    if (!v.paused) backend_->SetPaused(v.id, paused, now);
}

// The handle is resolved first because v.source may point to a destroyed object; the pointer is
// returned only while the handle still resolves.
const AudioSource* AudioSystem::SourceOf(const Voice& v) const {
  if (!v.source) return nullptr;
  return HandleTable::Resolve(v.sourceId) ? v.source : nullptr;
}

// Scale 0.8, listener volume 0.5 and source volume 0.5 give 0.2; a muted source gives 0 but its
// voice keeps advancing.
float AudioSystem::EffectiveVolume(const Voice& v) const {
  float volume = v.scale * listenerVolume_;
  if (const AudioSource* s = SourceOf(v)) volume *= s->mute() ? 0.0f : s->volume();
  return volume;
}

float AudioSystem::Pitch(const Voice& v) const {
  const AudioSource* s = SourceOf(v);
  return s ? s->pitch() : 1.0f;
}

bool AudioSystem::Loops(const Voice& v) const {
  const AudioSource* s = SourceOf(v);
  return !v.oneShot && s && s->loop();
}

uint32_t AudioSystem::StartVoice(const VoiceStart& start) {
  if (!start.clip) return 0;
  Voice v{};
  // Ids start at 1, which leaves 0 to mean that no voice was started.
  v.id = nextVoice_++;
  v.source = start.source;
  v.sourceId = start.source ? start.source->handle() : HandleId{};
  v.clip = start.clip;
  // A negative or non-finite scale becomes 0, but one above 1 is kept. It must be set before
  // EffectiveVolume reads it.
  v.scale = std::isfinite(start.volumeScale) ? std::max(0.0f, start.volumeScale) : 0.0f;
  v.oneShot = start.oneShot;
  v.volume = EffectiveVolume(v);
  v.pitch = Pitch(v);
  v.lastTick = Now();

  AudioPlay play;
  play.voice = v.id;
  play.time = v.lastTick;
  play.clip = v.clip->name();
  play.clipLength = v.clip->length();
  if (start.source) play.source = start.source->gameObject().name();
  play.volume = v.volume;
  play.pitch = v.pitch;
  play.loop = Loops(v);
  play.oneShot = v.oneShot;
  // Only the listener's pause holds a new voice; an earlier Pause on its source does not carry
  // over.
  play.paused = listenerPaused_;
  play.position = start.position;
  voices_.push_back(v);
  backend_->Start(play);
  return v.id;
}

void AudioSystem::Remove(size_t index, AudioStopReason why) {
  // The id is copied out first because the erase invalidates the element.
  const uint32_t id = voices_[index].id;
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
  backend_->Stop(id, why, Now());
}

void AudioSystem::StopVoice(uint32_t voice) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == voice) return Remove(i, AudioStopReason::Stopped);
}

bool AudioSystem::IsVoicePlaying(uint32_t voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return !v.paused;
  return false;
}

void AudioSystem::StopSource(const AudioSource& source) {
  // Runs backwards because Remove shifts the later voices down, and a forward loop would skip one.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == &source) Remove(i, AudioStopReason::Stopped);
}

void AudioSystem::PauseSource(const AudioSource& source, bool paused) {
  const double now = Now();
  for (Voice& v : voices_) {
    if (v.source != &source || v.paused == paused) continue;
    v.paused = paused;
    // While the listener is paused the backend already holds the voice, so only the flag changes.
    // SetListenerPaused later resumes just the voices whose flag is clear.
    if (!listenerPaused_) backend_->SetPaused(v.id, paused, now);
  }
}

// Listener pause is not considered here: a held voice still counts as playing.
bool AudioSystem::IsSourcePlaying(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.source == &source && !v.paused) return true;
  return false;
}

void AudioSystem::RefreshSource(const AudioSource& source) {
  for (Voice& v : voices_)
    if (v.source == &source) Refresh(v);
}

void AudioSystem::Refresh(Voice& v) {
  const double now = Now();
  const float volume = EffectiveVolume(v);
  // Comparing with the last value sent keeps unchanged settings from reaching the backend again.
  if (volume != v.volume) {
    v.volume = volume;
    backend_->SetVolume(v.id, volume, now);
  }
  const float pitch = Pitch(v);
  if (pitch != v.pitch) {
    v.pitch = pitch;
    backend_->SetPitch(v.id, pitch, now);
  }
}

void AudioSystem::OnEndOfFrame() {
  const double now = Now();
  // The index moves on only when the voice stays, since Remove puts the next one at the same
  // place.
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (v.source && !SourceOf(v)) {
      Remove(i, AudioStopReason::Stopped);  // its source went without stopping it
      continue;
    }
    // Progress is in clip seconds: at pitch 2, a 0.1 s frame adds 0.2, so a 1 s clip ends after
    // five frames. Negative pitch advances equally fast, and pitch 0 not at all.
    if (!v.paused && !listenerPaused_) v.played += (now - v.lastTick) * std::fabs(v.pitch);
    // Updated even while paused, so the paused time is not added on resuming.
    v.lastTick = now;
    // The small slack keeps a clip of exactly n frames from ringing one frame longer.
    if (Loops(v)) {
      // Turning loop off mid-play lets the current round finish, as a player would expect.
      v.played = std::fmod(v.played, double(v.clip->length()));
    } else if (v.played + 1e-6 >= v.clip->length()) {
      Remove(i, AudioStopReason::Finished);
      continue;
    }
    ++i;
  }
}

}  // namespace eng
