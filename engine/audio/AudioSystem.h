#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Handle.h"
#include "engine/core/Module.h"

namespace eng {

class AudioSource;
class RecordingAudioBackend;

// The sound of one run: the clip library, the listener's volume and pause, every sound
// playing (a "voice"), and the backend that makes them heard. Sounds run on the unscaled
// clock, so a paused game (time scale 0) still plays its menu clicks; a sound ends after
// its clip length divided by its pitch, and a looping one when it is stopped.
class AudioSystem final : public Module {
 public:
  static AudioSystem* Current();
  // What headless runs and tests heard; null when a real backend is in use.
  static RecordingAudioBackend* recording();

  explicit AudioSystem(Application& app);
  ~AudioSystem() override;

  AudioClipLibrary& clips() { return clips_; }
  AudioBackend& backend() { return *backend_; }
  // The window build plugs its backend in before anything plays; sounds on the old one
  // are stopped.
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped to 0..1
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);

  // Voices; AudioSource is the usual caller. `source` may be null (play-at-point), and a
  // voice of a source follows that source's volume, mute, pitch and loop while it plays.
  struct VoiceStart {
    const AudioClip* clip = nullptr;
    const AudioSource* source = nullptr;
    float volumeScale = 1;  // one-shot scale, or the play-at-point volume
    bool oneShot = false;
    Vector3 position{0};
  };
  uint32_t StartVoice(const VoiceStart& start);
  void StopVoice(uint32_t voice);
  bool IsVoicePlaying(uint32_t voice) const;
  // Every voice of a source at once.
  void StopSource(const AudioSource& source);
  void PauseSource(const AudioSource& source, bool paused);
  bool IsSourcePlaying(const AudioSource& source) const;
  // Sends the source's current volume and pitch to its voices.
  void RefreshSource(const AudioSource& source);
  size_t voiceCount() const { return voices_.size(); }

  void OnEndOfFrame() override;

 private:
  struct Voice {
    uint32_t id;
    const AudioSource* source;
    HandleId sourceId;
    const AudioClip* clip;
    float scale;
    bool oneShot, paused;
    float volume, pitch;  // as last sent to the backend
    double played;        // clip seconds played
    double lastTick;
  };
  double Now() const;
  // Null when the source has gone (its voices then stop).
  const AudioSource* SourceOf(const Voice& v) const;
  float EffectiveVolume(const Voice& v) const;
  float Pitch(const Voice& v) const;
  bool Loops(const Voice& v) const;
  void Refresh(Voice& v);
  void Remove(size_t index, AudioStopReason why);


  Application& app_;
  AudioClipLibrary clips_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  uint32_t nextVoice_ = 1;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
};

}  // namespace eng
