#pragma once
#include "engine/core/GameObject.h"
#include "kit/combat/DamageReceiver.h"

// Whom a soldier of either kit fights: its set target while that stands and is switched on,
// else the player (found by tag, looked for again at most once a second until there is
// one), and nobody while the player is down or switched off. Damage receivers are looked up
// once per target, not every frame.
class TargetPicker {
 public:
  // `target` is the soldier's own field; it is cleared when its target falls.
  eng::GameObject* Pick(eng::Ref<eng::GameObject>& target, bool mayTargetPlayer);
  // The player, looking for it at most once a second; null while there is none.
  eng::GameObject* Player();
  // The player as last found, without looking.
  eng::GameObject* knownPlayer() const { return player_.get(); }

 private:
  eng::Ref<eng::GameObject> player_, targetSeen_;
  eng::Ref<DamageReceiver> playerReceiver_, targetReceiver_;
  double nextPlayerSearch_ = 0;
};
