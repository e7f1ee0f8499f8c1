/*
 * Forwards the static listener calls to the current AudioSystem, which holds the volume and pause;
 * without one, setters do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace eng {

ENG_DEFINE_COMPONENT(AudioListener, eng::Component) {}

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Current();
  // With no audio system the volume reads as 1, the system's own starting value.
  return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerVolume(volume);
}

bool AudioListener::pause() {
  AudioSystem* audio = AudioSystem::Current();
  return audio && audio->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->SetListenerPaused(paused);
}

}  // namespace eng
