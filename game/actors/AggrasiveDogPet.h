#pragma once
#include "game/actors/DogCompanion.h"

// The attacking dog: sent after an enemy, it sniffs for two seconds, runs to the enemy and
// bites until the enemy falls, then comes back to the player.
class AggrasiveDogPet : public DogCompanion {
  ENG_COMPONENT(AggrasiveDogPet)

 public:
  eng::Ref<eng::GameObject> MainCamera;  // kept for the scene; not used
  eng::Ref<eng::GameObject> DogCamera;   // follows the dog while it is sent; closed after a kill

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void FollowTarget() override;
  void MoveToPlayer() override;
  void TpsPlayer() override;
  void FpsPlayer() override;
  void ChangeAnimation() override;
  void re_offcollider() override;
  void ChangeCamera();
  void FollowTargetForTrailerScene();
};
