#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

// Anything a shot, a blade or a blast can hurt: the player, an enemy, a barrel. Weapons and
// explosions find it on the object they hit or on one of its ancestors.
class DamageReceiver : public eng::Component {
 public:
  // `attacker` may be null (a fall, a zone, hunger). `melee` is a blow, not a shot.
  virtual void ApplyDamage(float damage, eng::Transform* attacker, bool melee) = 0;
  // Hit points left; at 0 or below the receiver is down and takes no more damage.
  virtual float hitPointsLeft() const = 0;
  bool alive() const { return hitPointsLeft() > 0; }

  // The receiver on `object` or its nearest ancestor, or null.
  static DamageReceiver* Find(eng::GameObject& object);
  // Who dealt a blow, as the log names them: the player's weapons hang under the player or
  // the main camera, and every one of them is "Player".
  static std::string AttackerName(const eng::Transform* attacker);
  // A fallen body lets shots and sight lines through: every collider under it goes off.
  static void LetShotsThrough(eng::GameObject& body);
};
