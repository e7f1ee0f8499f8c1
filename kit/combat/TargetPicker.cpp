#include "kit/combat/TargetPicker.h"

#include "engine/core/Clock.h"

using eng::GameObject;

GameObject* TargetPicker::Player() {
  if (!player_ && eng::Time::time() >= nextPlayerSearch_) {
    player_ = GameObject::FindWithTag("Player");
    playerReceiver_ = player_ ? DamageReceiver::Find(*player_) : nullptr;
    nextPlayerSearch_ = eng::Time::time() + 1;
  }
  return player_.get();
}

GameObject* TargetPicker::Pick(eng::Ref<GameObject>& target, bool mayTargetPlayer) {
  if (GameObject* t = target.get()) {
    if (t != targetSeen_.get()) {
      targetSeen_ = t;
      targetReceiver_ = DamageReceiver::Find(*t);
    }
    if (!targetReceiver_ || targetReceiver_->alive()) return t;
    target.reset();  // its target is down: back to the player, or to nobody
  }
  if (!mayTargetPlayer) return nullptr;
  GameObject* p = Player();
  // Nobody shoots at a fallen player.
  if (playerReceiver_ && !playerReceiver_->alive()) return nullptr;
  return p;
}
