#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class AudioSource;
class Image;
}  // namespace eng

// A parking zone with a fill bar: a vehicle (its collider object named "parkcollider") that
// stays inside for 500 physics steps in a row parks, which is one progress event; leaving
// empties the bar. The zone switches itself off once a vehicle has parked.
class ParksDetector : public eng::Component {
  ENG_COMPONENT(ParksDetector)

 public:
  static constexpr int kStepsToPark = 500;  // the bar fills by 0.002 a physics step

  eng::Ref<eng::Image> Background, Foreground;  // the bar; Foreground fills
  eng::Ref<eng::AudioSource> audioSource;
  std::string carParkedAudio;

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void OnTriggerStay(eng::GameObject& other) override;
  void OnTriggerExit(eng::GameObject& other) override;
  void Visit(eng::FieldVisitor& v) override;

  int stepsInside() const { return steps_; }

 private:
  void ShowBar(bool on);
  void Fill();
  void Parked();

  bool loopcheck = false;  // set on the first frame; cleared once a vehicle has parked
  int steps_ = 0;          // physics steps the vehicle has stayed inside
};
