/*
 * Walks the object along its own axes: Start looks up both axis ids once and builds the movement,
 * then each Update applies one step scaled by frame time.
 */
#include "game/actors/PlayerController.h"

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using namespace eng;

ENG_DEFINE_COMPONENT(PlayerController, Component) {}

void PlayerController::Start() {
  movement_ = std::make_unique<PlayerMovement>(5);
  horizontal_ = Input::AxisId("Horizontal");
  vertical_ = Input::AxisId("Vertical");
}

void PlayerController::Update() {
  if (!movement_) return;
  transform().Translate(movement_->Step(Input::GetAxis(horizontal_), Input::GetAxis(vertical_), Time::deltaTime()),
                        Space::Self);
}
