#pragma once
#include <string>
#include <vector>

#include "kit/combat/DamageReceiver.h"

// A squad member's hit points. Their starting value can be set once, as the member is
// created (the strength rules do); the first blow that takes them to zero reports the
// death once, stops the member, drops its pickup for `dropLife` seconds and removes the
// body `bodyLife` seconds later.
class SquadHealth : public DamageReceiver {
  ENG_COMPONENT(SquadHealth)

 public:
  float initialHitPoints = 100;
  float hitPoints = 100;
  std::string healthDrop;  // prefab of the pickup it drops; empty: none
  float dropLife = 4;
  float bodyLife = 10;

  void ApplyDamage(float damage, eng::Transform* attacker, bool melee) override;
  float hitPointsLeft() const override { return inert_ ? 0 : hitPoints; }
  // Both the initial and the current value; only the first call counts.
  bool SetHitPointsOnce(float value);

  ~SquadHealth() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override;

  bool inert() const { return inert_; }
  bool dead() const { return dead_; }
  static const std::vector<SquadHealth*>& Living();

 private:
  void Die(eng::Transform* attacker);
  void Unlist();
  bool inert_ = false;
  bool dead_ = false;
  bool set_ = false;
  uint32_t livingIndex_ = UINT32_MAX;
};
