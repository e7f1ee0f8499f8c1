#pragma once
#include "engine/core/Component.h"

class DamageReceiver;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// What a squad member's shot does to what it hits. The game's strength rules set a bonus
// that is added to the damage just before it is applied to the player.
class SquadBullet : public eng::Component {
  ENG_COMPONENT(SquadBullet)

 public:
  float damage = 4;
  float playerBonus = 0;

  void Awake() override;
  void Visit(eng::FieldVisitor& v) override;
  // The damage a hit on `hit` deals now: the bonus counts only against the player.
  float DamageAgainst(const eng::GameObject& hit) const;
  // Hurts `receiver`, the receiver of what the shot hit; returns the damage dealt.
  float Apply(DamageReceiver& receiver, eng::Transform* attacker) const;
};
