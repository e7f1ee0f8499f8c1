#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A grenade in flight: a ball with a rigid body that the weapon set throws, exploding where
// it lies once its fuse has burnt down. The weapon set adds the body and collider when the
// grenade prefab has none.
class ThrownGrenade : public eng::Component {
  ENG_COMPONENT(ThrownGrenade)

 public:
  float fuse = 3.0f;  // seconds of scaled time from the throw
  float radius = 7.0f, damage = 150.0f, force = 8.0f;
  int hitMask = -1;
  std::string explosionSound = "Explosion";
  eng::Ref<eng::GameObject> thrower;  // who threw it
  std::string throwerName;            // how the log names the thrower

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  // Goes off now, once.
  void Explode();
  bool exploded() const { return exploded_; }
  // Seconds until it goes off.
  float fuseLeft() const;

 private:
  double explodeAt_ = -1;
  bool exploded_ = false;
};
