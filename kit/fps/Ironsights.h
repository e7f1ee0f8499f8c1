#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Moves the weapon in hand between its hip and sight positions and knows how raising works:
// `zoomMode` 0 raises only while held, 1 toggles on each press, 2 toggles on a tap and lowers
// after a long hold. The player's frame control decides `zoomed`; this follows it.
class Ironsights : public eng::Component {
  ENG_COMPONENT(Ironsights)

 public:
  int zoomMode = 2;
  bool zoomed = false;     // written by the player's aiming every frame
  bool reloading = false;  // the weapon in hand is reloading
  eng::Vector3 hipOffset{0.25f, -0.25f, 0.5f}, sightOffset{0, -0.15f, 0.4f};
  float raiseTime = 0.15f;

  void Awake() override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;

  // 0 at the hip, 1 fully raised to the sight.
  float raiseAmount() const { return raise_; }

 private:
  float raise_ = 0;
};
