#pragma once
#include <string>
#include <vector>

#include "kit/combat/DamageReceiver.h"

// A soldier's hit points. The first blow that takes them to zero reports the death once (a
// friendly character's death is no kill and is not reported), stops the soldier, drops its
// health pickup (removed again after `dropLife` seconds), tips the body over and leaves it
// to the body remover.
class EnemyDamage : public DamageReceiver {
  ENG_COMPONENT(EnemyDamage)

 public:
  float hitPoints = 100;
  std::string healthDrop;  // prefab of the pickup it drops; empty: none
  float dropLife = 15;     // seconds the dropped pickup stays
  float bodyLife = 10;     // seconds the body lies before the remover takes it

  void ApplyDamage(float damage, eng::Transform* attacker, bool melee) override;
  float hitPointsLeft() const override { return inert_ ? 0 : hitPoints; }

  ~EnemyDamage() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override;

  bool inert() const { return inert_; }
  bool dead() const { return dead_; }
  // Soldiers standing with hit points left, in the loaded scenes.
  static const std::vector<EnemyDamage*>& Living();

 private:
  void Die(eng::Transform* attacker);
  void Drop();
  void Unlist();
  bool inert_ = false;
  bool dead_ = false;
  uint32_t livingIndex_ = UINT32_MAX;
};
