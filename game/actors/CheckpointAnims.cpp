/*
 * Plays a two-part flourish each time the object is enabled: the punch graphic with its sound,
 * then the sliding banner with its own. OnEnable starts the first part and the routine times the
 * rest, about two seconds in all, before destroying the object.
 */
#include "game/actors/CheckpointAnims.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(CheckpointAnims, Component) { c.Routine("runcheckanimation", &CheckpointAnims::runcheckanimation); }

void CheckpointAnims::Visit(FieldVisitor& v) {
  v.Field("punchobj", punchobj);
  v.Field("tweenobj", tweenobj);
  v.Field("punchsound", punchsound);
  v.Field("tweensound", tweensound);
}

void CheckpointAnims::PlayThroughMainCamera(const std::string& clip) {
  // Drawn whether or not there is anything to play it on, so the stream of draws is the
  // same in every scene.
  const float volume = Random::Shared().Range(kQuietest, kLoudest);
  // An empty clip name means a silent part, so it gives no warning.
  if (clip.empty()) return;
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  AudioSource* source = cam ? cam->GetComponent<AudioSource>() : nullptr;
  if (!source) {
    Log::Line(LogLevel::Warning, "CheckpointAnims: no main camera with an audio source to play '", clip, "' on");
    return;
  }
  source->PlayOneShot(clip, volume);
}

void CheckpointAnims::OnEnable() {
  PlayThroughMainCamera(punchsound);
  SceneObjects::Switch(punchobj, true);
  StartRoutine(runcheckanimation(), "runcheckanimation");
}

Routine CheckpointAnims::runcheckanimation() {
  // Real time has to be used for both waits, or a pause would hold the routine while the slide
  // runs on.
  co_await WaitRealSeconds(kPunchSeconds);
  SceneObjects::Switch(punchobj, false);
  PlayThroughMainCamera(tweensound);
  if (RectTransform* banner = tweenobj.get())
    Tween::MoveAnchored(*banner, Vector3(0, 0, 0), kSlideSeconds).SetEase(Ease::OutQuad).SetIgnoreTimeScale();
  // The tween is not waited on itself; this wait matches its length, so the two must share
  // kSlideSeconds.
  co_await WaitRealSeconds(kSlideSeconds);
  if (RectTransform* banner = tweenobj.get()) banner->gameObject().SetActive(false);
  // Relies on Destroy not taking effect at once, as the object is used again below; switching it
  // off hides it straight away.
  GameObject::Destroy(&gameObject());
  gameObject().SetActive(false);
}
