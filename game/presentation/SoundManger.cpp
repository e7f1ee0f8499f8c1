/*
 * Awake looks up the audio source once, and the trigger callbacks start and stop it. Only objects
 * tagged "Player" count, so other things crossing the zone leave the sound alone.
 */
#include "game/presentation/SoundManger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

ENG_DEFINE_COMPONENT(SoundManger, eng::Component) {}

void SoundManger::Awake() {
  source_ = gameObject().GetComponent<eng::AudioSource>();
  if (!source_)
    eng::Log::Line(eng::LogLevel::Warning, "SoundManger on '", gameObject().name(),
                   "' has no audio source; its zone is silent");
}

void SoundManger::OnTriggerEnter(eng::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (eng::AudioSource* s = source_.get()) s->Play();
}

void SoundManger::OnTriggerExit(eng::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  if (eng::AudioSource* s = source_.get()) s->Stop();
}
