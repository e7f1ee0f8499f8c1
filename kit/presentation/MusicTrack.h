#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class AudioSource;
}

// A scene's music: one looping clip on an audio source of its own. A track kept across
// loads goes on playing into the next scene; when that scene brings a track of its own,
// the same clip carries on without a restart (the newcomer bows out), and another clip
// takes over from the kept one. Put it on a root object of its own: keeping it keeps that
// whole object, and being replaced removes it.
class MusicTrack : public eng::Component {
  ENG_COMPONENT(MusicTrack)

 public:
  std::string clip;
  float volume = 0.5f;
  bool keepAcrossLoads = true;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override;

  // Starts or stops the clip as Allowed() says now; a clip already playing carries on.
  void Refresh();
  bool playing() const { return playing_; }
  // The track kept across loads, or null.
  static MusicTrack* kept() { return kept_.get(); }
  // Refresh on every track of every loaded scene: after a music switch changed.
  static void RefreshAll();

 protected:
  // Whether music may play at all; the game's switch lives above the kit.
  virtual bool Allowed() const { return true; }

 private:
  eng::Ref<eng::AudioSource> source_;
  bool started_ = false, playing_ = false;
  static inline eng::Ref<MusicTrack> kept_;
};
