#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"
#include "game/actors/PlayerMovement.h"

// The simplest walk: the "Horizontal" and "Vertical" axes move the object in its own space
// at 5 m/s.
class PlayerController : public eng::Component {
  ENG_COMPONENT(PlayerController)

 public:
  void Start() override;
  void Update() override;

  const PlayerMovement* movement() const { return movement_.get(); }

 private:
  std::unique_ptr<PlayerMovement> movement_;
  eng::InputAxis horizontal_{}, vertical_{};
};
