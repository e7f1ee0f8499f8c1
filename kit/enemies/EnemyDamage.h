#pragma once
#include <string>
#include <vector>

#include "kit/combat/HitPoints.h"

// A soldier's hit points (kit/combat's HitPoints). Its death is reported unless it is a
// friendly character's (no kill); the fall stops the soldier, and the body is left to the
// body remover.
class EnemyDamage : public HitPoints {
  ENG_COMPONENT(EnemyDamage)

 public:
  EnemyDamage();
  // Soldiers standing with hit points left, in the loaded scenes.
  static const std::vector<HitPoints*>& Living();

 protected:
  std::string Who() const override;
  void Hurt(eng::Transform* attacker) override;
  void Fallen() override;
  void RemoveBody() override;
};
