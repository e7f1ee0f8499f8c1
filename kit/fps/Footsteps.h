#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class Walker;
namespace eng {
class AudioClip;
class AudioSource;
}

// A footstep for every stride the walker on this object covers on the ground: the first
// half a stride after it sets off, none while it stands or is in the air. A run takes
// longer strides at a much higher speed, so its steps come faster. Feet alternate a
// little in loudness so a walk does not sound like a metronome.
class Footsteps : public eng::Component {
  ENG_COMPONENT(Footsteps)

 public:
  std::string clip = "footstep";
  float volume = 0.45f;
  float walkStride = 2.0f;  // metres between steps at a walk (the walker's pace is brisk)
  float runStride = 2.5f;   // and at a sprint
  eng::Ref<Walker> walker;          // this object's, when the scene leaves it empty
  eng::Ref<eng::AudioSource> source;  // likewise; one of its own when the object has none

  void Awake() override;
  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  int stepsTaken() const { return steps_; }

 private:
  const eng::AudioClip* clip_ = nullptr;
  eng::Vector3 last_{0};
  float travelled_ = 0;
  bool onFoot_ = false;
  int steps_ = 0;
};
