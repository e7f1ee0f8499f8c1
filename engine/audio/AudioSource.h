#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {

class AudioClip;

// A sound emitter on an object. `clip` names a clip of the library. A source that is
// disabled, or whose object is inactive, plays nothing: switching it off stops it, and
// playOnAwake plays the clip each time it is switched on. isPlaying is true while the
// clip or any one-shot of the source sounds, and false while paused.
class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  // Starts the clip from the beginning (a playing one restarts).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever plays, at volume x volumeScale; Stop ends it too.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
  void PlayOneShot(std::string_view clip, float volumeScale = 1);
  bool isPlaying() const;

  // A sound at a place with no source to follow; it plays to its end.
  static void PlayClipAtPoint(const AudioClip* clip, const Vector3& position, float volume = 1);
  static void PlayClipAtPoint(std::string_view clip, const Vector3& position, float volume = 1);

  const std::string& clip() const { return clip_; }
  void SetClip(std::string_view clip);
  float volume() const;  // 0..1
  void SetVolume(float volume);
  float pitch() const;  // -3..3
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // For button bindings in scene files, which pass a clip name.
  void PlayOneShotNamed(std::string clip) { PlayOneShot(clip); }

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~AudioSource() override;

 private:
  const AudioClip* ResolveClip();
  bool CanPlay(std::string_view what);

  std::string clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  const AudioClip* resolved_ = nullptr;
  std::string resolvedName_;
  uint32_t mainVoice_ = 0;
  bool saidDisabled_ = false;
};

}  // namespace eng
