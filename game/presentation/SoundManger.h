#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
}

// A zone's sound: this object's audio source plays while the player is inside its
// trigger and stops when the player leaves.
class SoundManger : public eng::Component {
  ENG_COMPONENT(SoundManger)

 public:
  void Awake() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void OnTriggerExit(eng::GameObject& other) override;

 private:
  eng::Ref<eng::AudioSource> source_;
};
