/*
 * Plays one looping clip and settles, through the shared kept_ reference, which track survives a
 * scene load. Awake builds the audio source, Start decides between the kept track and the
 * newcomer, and Refresh then starts or stops the clip. playing_ records what was last asked of the
 * source, so repeated refreshes do not restart it.
 */
#include "kit/presentation/MusicTrack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace eng;

ENG_DEFINE_COMPONENT(MusicTrack, eng::Component) { c.Method("Refresh", &MusicTrack::Refresh); }

void MusicTrack::Visit(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("keepAcrossLoads", keepAcrossLoads);
}

void MusicTrack::Awake() {
  AudioSource* s = gameObject().AddComponent<AudioSource>();
  s->SetPlayOnAwake(false);
  s->SetLoop(true);
  s->SetVolume(volume);
  s->SetClip(clip);
  source_ = s;
}

void MusicTrack::OnEnable() {
  // Before Start has compared this track with the kept one, playing here could sound over it.
  if (started_) Refresh();
}

// A switched-off object's source stops; its music starts again with it.
void MusicTrack::OnDisable() { playing_ = false; }

void MusicTrack::Start() {
  started_ = true;
  MusicTrack* held = kept_.get();
  if (held && held != this) {
    if (held->clip == clip) {
      Log::Line(LogLevel::Info, "music: '", clip, "' plays on from the scene before");
      if (AudioSource* s = source_.get()) GameObject::Destroy(s);
      // Only this component and its source go; the rest of the newcomer's object stays.
      GameObject::Destroy(this);
      held->Refresh();
      return;
    }
    Log::Line(LogLevel::Info, "music: '", held->clip, "' gives way to '", clip, "'");
    GameObject::Destroy(&held->gameObject());
    // Cleared because a newcomer that is not to be kept, or that has a parent, does not set it
    // again below.
    kept_ = {};
  }
  if (keepAcrossLoads) {
    if (transform().parent())
      Log::Line(LogLevel::Warning, "music: '", gameObject().name(),
                "' is not a root object; its track stays with its scene");
    else
      GameObject::DontDestroyOnLoad(&gameObject());
    if (!transform().parent()) kept_ = this;
  }
  Refresh();
}

void MusicTrack::Refresh() {
  AudioSource* s = source_.get();
  // RefreshAll may still reach a track that Start has marked for destruction; it must not begin to
  // play.
  if (!s || destroyPending()) return;
  const bool wanted = !clip.empty() && Allowed() && isActiveAndEnabled();
  if (wanted && !playing_) {
    s->SetClip(clip);
    s->SetVolume(volume);
    s->Play();
    playing_ = true;
  } else if (!wanted && playing_) {
    s->Stop();
    playing_ = false;
  }
}

void MusicTrack::RefreshAll() {
  Application* app = Application::TryCurrent();
  if (!app) return;
  for (const auto& scene : app->scenes())
    scene->ForEachObject([](GameObject* o) {
      for (MusicTrack* t : o->GetComponents<MusicTrack>()) t->Refresh();
    });
}
