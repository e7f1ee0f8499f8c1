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
    if (targetReceiver_ && !targetReceiver_->alive()) {
      target.reset();  // its target is down: back to the player, or to nobody
    } else if (t->activeInHierarchy()) {
      return t;
    }
    // A switched-off target is kept for when it comes back; meanwhile the player it is.
  }
  if (!mayTargetPlayer) return nullptr;
  GameObject* p = Player();
  // Nobody shoots at a fallen player, nor at one switched off (time is up, the mission lost).
  if (!p || !p->activeInHierarchy() || (playerReceiver_ && !playerReceiver_->alive())) return nullptr;
  return p;
}
