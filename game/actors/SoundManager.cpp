/*
 * Plays short sounds by id through one audio source and stores the music and sound switches.
 * PlaySound looks the id up in a table and starts a routine that waits at least a frame before it
 * sets up the source and plays. Start settles which instance lives on across scene loads, and a
 * later one destroys its own object. The switch methods save their setting at once, and the music
 * pair also has it applied.
 */
#include "game/actors/SoundManager.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/actors/GameMusic.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(SoundManager, eng::Component) {
  c.Method("PlaySound", &SoundManager::PlaySound);
  c.Method("StopMusic", &SoundManager::StopMusic);
  c.Method("StartMusic", &SoundManager::StartMusic);
  c.Method("StopSound", &SoundManager::StopSound);
  c.Method("StartSound", &SoundManager::StartSound);
}

void SoundManager::Visit(FieldVisitor& v) {
  v.Field("levelSuccessSound", levelSuccessSound);
  v.Field("levelFailSound", levelFailSound);
  v.Field("RobotConvert", RobotConvert);
  v.Field("Goodjob", Goodjob);
  v.Field("excellent", excellent);
  v.Field("great", great);
  v.Field("buttonClickSound", buttonClickSound);
  v.Field("menuMusic", menuMusic);
  v.Field("gamePlayMusic", gamePlayMusic);
  v.Field("SoundAudioSource", SoundAudioSource);
}

void SoundManager::Start() {
  // Returning here leaves `kept` on the earlier instance, so callers that hold it go on working.
  if (kept && kept.get() != this) {
    Log::Line(LogLevel::Info, "SoundManager: the one kept from an earlier scene plays on; '", gameObject().name(),
              "' of this scene is removed");
    GameObject::Destroy(&gameObject());
    return;
  }
  kept = this;
  GameObject::DontDestroyOnLoad(&gameObject());
  Prefs::Save();
}

// Looks the component up on every call, so a source assigned later is picked up. The warning is
// logged once, and on null the caller skips the sound.
AudioSource* SoundManager::Source() {
  AudioSource* source = SoundAudioSource ? SoundAudioSource->GetComponent<AudioSource>() : nullptr;
  if (!source && !saidNoSource_) {
    saidNoSource_ = true;
    Log::Line(LogLevel::Warning, "SoundManager on '", gameObject().name(), "': ",
              SoundAudioSource ? "SoundAudioSource has no audio source" : "no SoundAudioSource",
              "; its sounds are not played");
  }
  return source;
}

void SoundManager::PlaySound(int pSoundID) {
  struct Entry {
    const std::string* clip;
    float volume;
  };
  // The position in the table is the sound id, so the order must not change. Entries point at the
  // fields, which means the clip names are read at the time of the call.
  const std::array<Entry, 8> table{{{&buttonClickSound, 1},
                                    {&levelSuccessSound, 1},
                                    {&levelFailSound, 1},
                                    {nullptr, 0},
                                    {&RobotConvert, 0.5f},
                                    {&Goodjob, 1},
                                    {&great, 1},
                                    {&excellent, 1}}};
  if (pSoundID < 0 || pSoundID >= static_cast<int>(table.size())) return;
  AudioSource* source = Source();
  if (!source) return;
  const Entry& e = table[static_cast<size_t>(pSoundID)];
  // Only id 3 has a null pointer; an empty clip name is not null and goes on to the routine.
  if (!e.clip) {
    source->Stop();
    return;
  }
  StartRoutine(PlaySoundWithDelay(source, *e.clip, 0, false, e.volume), "PlaySoundWithDelay");
}

// Real time, so a click on a paused screen sounds. Even with no delay the sound waits for
// the next frame, which is why two sounds asked for in one frame leave the second playing.
Routine SoundManager::PlaySoundWithDelay(Ref<AudioSource> source, std::string clip, float delay, bool loop,
                                         float pPitch) {
  // Taken before the frame wait, so that wait counts towards the delay: with a delay of 0.5 and a
  // frame of 0.02 s, 0.48 s is left.
  const double asked = Time::unscaledTime();
  co_await NextFrame();
  const double left = delay - (Time::unscaledTime() - asked);
  if (left > 0) co_await WaitRealSeconds(left);
  AudioSource* s = source.get();
  // The source can go away during the wait, so it is fetched again here.
  if (!s) co_return;
  s->SetClip(clip);
  s->SetLoop(loop);
  // pPitch is applied as the volume, such as 0.5 for id 4.
  s->SetVolume(pPitch);
  s->Play();
}

// The stored status is 1 for off and 0 for on, as with the sound switch.
void SoundManager::StopMusic() {
  SavedState::Set(savekeys::MusicStatus, 1);
  Prefs::Save();
  GameMusic::ApplyMusicStatus();
}

void SoundManager::StartMusic() {
  SavedState::Set(savekeys::MusicStatus, 0);
  Prefs::Save();
  GameMusic::ApplyMusicStatus();
}

void SoundManager::StopSound() {
  SavedState::Set(savekeys::SoundStatus, 1);
  Prefs::Save();
}

void SoundManager::StartSound() {
  SavedState::Set(savekeys::SoundStatus, 0);
  Prefs::Save();
}
