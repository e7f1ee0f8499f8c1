#pragma once
#include "game/actors/DogCompanion.h"

// The tracking dog: it keeps by the player and, sent after an enemy, runs to it and stands
// there barking; it never bites.
class DogPet : public DogCompanion {
  ENG_COMPONENT(DogPet)

 public:
  void Update() override;

  void FollowTarget() override;
  void MoveToPlayer() override;
  void TpsPlayer() override;
  void FpsPlayer() override;
  void ChangeAnimation() override;
  void re_offcollider() override;

 protected:
  void Measured(const eng::GameObject& enemy, float metres) override;
};
