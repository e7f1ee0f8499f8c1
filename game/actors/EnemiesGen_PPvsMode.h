#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The versus scene's set-up: switches on as many enemy groups as the player chose on the
// versus menu, places the player by that number and brings up to three companions. It
// also keeps the score there: the fight is won when every soldier of the groups it switched
// on is down.
class EnemiesGen_PPvsMode : public eng::Component {
  ENG_COMPONENT(EnemiesGen_PPvsMode)

 public:
  // How many companions the last versus set-up brought; kept for the game, read by none.
  static inline int companionCount = 0;
  static inline eng::Ref<EnemiesGen_PPvsMode> instance;

  std::vector<eng::Ref<eng::GameObject>> EnimiesSpawnArray;
  std::vector<eng::Ref<eng::GameObject>> P_PosvsMod;
  std::vector<eng::Ref<eng::GameObject>> CompanionSpawnArray;
  eng::Ref<eng::GameObject> PlayervsMod;

  // Soldiers in the groups switched on, and how many of them are down.
  int total_enemies = 0;
  int kill_enemies = 0;

  void Awake() override;
  void Start() override;
  // One soldier down; the last one wins the fight.
  void On_Kill();
  void Visit(eng::FieldVisitor& v) override;
};
