#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

namespace eng {

class AudioSystem;

// Makes the sound through SDL_mixer. Each clip is content/audio/NAME.ogg, decoded once when
// the backend opens so the first shot does not wait on the disk; each voice gets a mixer
// channel of its own. A clip with no file (or one that does not decode) is logged once and
// plays silence. Only one backend can be open at a time: the mixer is one per process.
//
// Pitch: SDL_mixer 2.6 cannot change a channel's playback rate, so a voice whose pitch is
// not 1 is played from a resampled copy of its clip (made once per clip and pitch step of
// 0.05, then kept). A pitch changed while a voice sounds is heard from the next play on.
//
// Master bus: channels are summed in floats and the sum goes through a PeakLimiter (the
// mixer's post-mix hook) before SDL converts it for the device, so no number of sounds at
// once clips. Its counts say how often the sum went past full scale; the backend logs them
// when it closes.
//
// Distance: sources follow the volume the audio system sends (flat, as the game's sources
// are). Play-at-point sounds fall off with distance from the listener, 1/d beyond one
// metre, silent past kMaxDistance; the window front end moves the listener every frame.
class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr float kMaxDistance = 500;

  // Opens the default sound device. Null when there is none (or the mixer is already
  // open), with the reason in *whyNot.
  static std::unique_ptr<SdlMixerBackend> Open(const std::string& clipDir, std::string* whyNot);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // True when the clip's file was found and decoded.
  bool HasClip(std::string_view name) const;
  // The decoded length of a clip in seconds at pitch 1; 0 for a clip that is not there.
  float ClipSeconds(std::string_view name) const;
  size_t clipCount() const;
  // How long a sounding voice's sound lasts at the pitch it started with; 0 when silent.
  float VoiceSeconds(uint32_t voice) const;
  // Voices the mixer is sounding now (paused ones included).
  int soundingVoices() const;
  bool IsSounding(uint32_t voice) const;
  bool IsPaused(uint32_t voice) const;
  // The mixer volume of a voice, 0..128 (SDL_mixer's scale); -1 when it is not sounding.
  int MixerVolume(uint32_t voice) const;
  void SetListenerPosition(const Vector3& position);
  // What the master bus has seen since the mixer opened.
  PeakLimiter::Counts mixCounts() const;
  bool mixesInFloat() const;
  // What the mixer's post-mix hook calls with each summed buffer, in the mixer's format;
  // a test may hand it a buffer of its own.
  void FinishMix(uint8_t* stream, int bytes);

  void Start(const AudioPlay& play) override;
  void Stop(uint32_t voice, AudioStopReason why, double time) override;
  void SetPaused(uint32_t voice, bool paused, double time) override;
  void SetVolume(uint32_t voice, float volume, double time) override;
  void SetPitch(uint32_t voice, float pitch, double time) override;

 private:
  struct Impl;
  explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// What the window front end calls once at start-up, before anything plays: SDL_mixer when a
// device opens, otherwise the audio system keeps its silent recording backend and one log
// line says why. Returns the backend in use (owned by the audio system), or null.
SdlMixerBackend* UseSdlMixerAudio(AudioSystem& audio, const std::string& contentDir);

}  // namespace eng
