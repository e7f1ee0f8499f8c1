#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DamageReceiver;
class EnemyAI;

// A soldier who also lobs grenades: beside its EnemyAI, once it has had its target in sight
// for a moment and the target stands within throwing range, it throws one on an arc that
// lands near the target, then waits before the next. The grenade is a prefab with a fuse, so
// a player who sees it come has time to run.
class GrenadeThrower : public eng::Component {
  ENG_COMPONENT(GrenadeThrower)

 public:
  std::string grenadePrefab = "EnemyGrenade";
  float firstThrowDelay = 3.0f;  // seconds of sight before the first throw
  float interval = 9.0f;         // seconds between throws
  float minRange = 6.0f, maxRange = 24.0f;
  float flightTime = 1.3f;  // seconds from the hand to the ground
  float landingError = 2.0f;  // metres, at most, from the target's feet

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  int thrown() const { return thrown_; }
  // The start speed that lands a ball thrown from `from` at `to` after `seconds` of flight.
  static eng::Vector3 ArcVelocity(const eng::Vector3& from, const eng::Vector3& to, float seconds);

 private:
  void Throw(eng::GameObject& target);

  eng::Ref<EnemyAI> ai_;
  eng::Ref<DamageReceiver> self_;  // his own hit points
  double seenSince_ = -1;
  double nextThrow_ = 0;
  int thrown_ = 0;
};
