#pragma once
#include <functional>
#include <string>

#include "kit/combat/DamageReceiver.h"

// Something that blows up when hurt enough: a barrel, a gas tank. Its blast hurts every
// damage receiver around it, other explosives too, which go off a moment later in turn.
class Explosive : public DamageReceiver {
  ENG_COMPONENT(Explosive)

 public:
  float hitPoints = 20;
  float radius = 7, damage = 150, force = 10;
  float chainDelay = 0.15f;  // how long a blast takes to set this one off
  int hitMask = -1;
  std::string explosionSound = "Explosion";
  bool destroyOnExplode = true;
  // Told once, when it goes off (vehicles, the tutorial).
  std::function<void(Explosive&)> onExploded;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
  void ApplyDamage(float damage, eng::Transform* attacker, bool melee) override;
  float hitPointsLeft() const override { return exploded_ ? 0 : hitPoints; }

  // Goes off now, once, whatever its hit points.
  void Explode();
  // Told of every explosive that goes off, after its own onExploded and before its blast (the tutorial watches
  // for barrels this way). The game installs it; an empty one clears it.
  using Detonations = std::function<void(Explosive&)>;
  static void SetDetonationListener(Detonations listener);
  bool exploded() const { return exploded_; }

 private:
  bool exploded_ = false, fusing_ = false;
};
