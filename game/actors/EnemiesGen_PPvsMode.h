#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The versus scene's set-up: switches on as many enemy groups as the player chose on the
// versus menu, places the player by that number and brings up to three companions.
class EnemiesGen_PPvsMode : public eng::Component {
  ENG_COMPONENT(EnemiesGen_PPvsMode)

 public:
  // How many companions the last versus set-up brought; kept for the game, read by none.
  static inline int companionCount = 0;

  std::vector<eng::Ref<eng::GameObject>> EnimiesSpawnArray;
  std::vector<eng::Ref<eng::GameObject>> P_PosvsMod;
  std::vector<eng::Ref<eng::GameObject>> CompanionSpawnArray;
  eng::Ref<eng::GameObject> PlayervsMod;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
};
