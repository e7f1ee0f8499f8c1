#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
}

// The game's one-shot player for interface and praise sounds, on the object tagged
// "Sound", kept across scene loads. Callers name a sound by id: 0 click, 1 success,
// 2 failure, 3 stop, 4 robot, 5 good job, 6 great, 7 excellent. Each sound replaces
// whatever the source was playing, one frame after it was asked for. A scene opened again
// brings its sound object again: the one kept from before stays, the newcomer goes.
class SoundManager : public eng::Component {
  ENG_COMPONENT(SoundManager)

 public:
  std::string levelSuccessSound, levelFailSound, RobotConvert, Goodjob, excellent, great, buttonClickSound;
  std::string menuMusic, gamePlayMusic;  // the music components play these, not this one
  eng::Ref<eng::GameObject> SoundAudioSource;
  static inline eng::Ref<SoundManager> kept;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  void PlaySound(int pSoundID);
  void StopMusic();
  // Music back on: the counterpart StopMusic never had, so a switch can turn it on again.
  void StartMusic();
  void StopSound();
  void StartSound();

  // Waits `delay` of real time (at least one frame), then plays `clip` on `source`.
  eng::Routine PlaySoundWithDelay(eng::Ref<eng::AudioSource> source, std::string clip, float delay, bool loop,
                                  float pPitch);

 private:
  eng::AudioSource* Source();
  bool saidNoSource_ = false;
};
