#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A zone on a campaign level's route. What the player walking in does depends on the level
// and on the checkpoint's own name: move the mission on a step, jump to the bombers' step,
// announce a wave, or hand the player over to a vehicle or a cut-scene. It never switches
// itself off: the step that showed it is expected to hide it again.
class Checkpoint : public eng::Component {
  ENG_COMPONENT(Checkpoint)

 public:
  // On level 6 the checkpoint of this name starts the suicide bombers' step, wherever the
  // mission is.
  static constexpr const char* kBomberWaveName = "CheckPoint (1)";
  static constexpr int kBomberWaveStep = 3;
  static constexpr float kAlertSeconds = 3.5f;

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;

  // Delayed-call target: the alert goes.
  void LoadingDelayFunction();

 private:
  // The first frame's step waits for the objectives, which may start after this.
  eng::Routine FirstStep();
  void Advance();
  bool campaign_ = false;
};
