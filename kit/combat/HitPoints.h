#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "kit/combat/DamageReceiver.h"

// An enemy's hit points, the same for every kit: blows take them down while they last, and
// the first blow that takes them to zero is the one death. It is logged and reported once,
// the enemy's pickup drops for `dropLife` seconds, the body tips over on its back, lets shots
// through and is taken away after `bodyLife` seconds. A kit says who the enemy is, what
// a blow that leaves it standing does, what its fall stops and reports, and how its body
// goes; the components of the kits derive from this and keep their own names.
class HitPoints : public DamageReceiver {
  ENG_COMPONENT(HitPoints)

 public:
  float hitPoints = 100;
  std::string healthDrop;  // prefab of the pickup it drops; empty: none
  float dropLife = 15;     // seconds the dropped pickup stays
  float bodyLife = 10;     // seconds the body lies before it is taken away

  void ApplyDamage(float damage, eng::Transform* attacker, bool melee) override;
  float hitPointsLeft() const override { return inert_ ? 0 : hitPoints; }

  ~HitPoints() override;
  // Hit points that are not a positive number leave the enemy inert (it takes no damage and
  // is never listed); a dropLife below 0 is taken as 0.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override;

  bool inert() const { return inert_; }
  bool dead() const { return dead_; }

 protected:
  // `living` lists the kit's enemies standing with hit points left, in the loaded scenes.
  HitPoints(std::vector<HitPoints*>& living, float dropLife);
  // A starting value set from outside (strength rules): a valid one wakes an inert enemy.
  void SetStartingHitPoints(float value);

  // The enemy as the log names it.
  virtual std::string Who() const = 0;
  // A blow that left it standing.
  virtual void Hurt(eng::Transform* attacker) = 0;
  // It has fallen: stop what it was doing and report the death.
  virtual void Fallen() = 0;
  // Where its pickup appears.
  virtual eng::Vector3 DropPlace() const;
  // The body has been laid down; take it away after bodyLife.
  virtual void RemoveBody() = 0;

 private:
  void Die(eng::Transform* attacker);
  void Drop();
  void Unlist();
  std::vector<HitPoints*>* living_;
  bool inert_ = false;
  bool dead_ = false;
  uint32_t livingIndex_ = UINT32_MAX;
};
