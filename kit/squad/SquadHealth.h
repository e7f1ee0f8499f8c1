#pragma once
#include <vector>

#include "kit/combat/HitPoints.h"

// A squad member's hit points (kit/combat's HitPoints). Their starting value can be set
// once, as the member is created (the strength rules do); the fall stops the member, every
// death is reported, the pickup drops a little above the ground and the body is removed
// `bodyLife` seconds later.
class SquadHealth : public HitPoints {
  ENG_COMPONENT(SquadHealth)

 public:
  float initialHitPoints = 100;

  SquadHealth();
  // Both the initial and the current value; only the first call counts.
  bool SetHitPointsOnce(float value);

  void Awake() override;
  void Visit(eng::FieldVisitor& v) override;

  static const std::vector<HitPoints*>& Living();

 protected:
  std::string Who() const override;
  void Hurt(eng::Transform* attacker) override;
  void Fallen() override;
  eng::Vector3 DropPlace() const override;
  void RemoveBody() override;

 private:
  bool set_ = false;
};
