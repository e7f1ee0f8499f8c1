#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DamageReceiver;

// A suicide bomber's fuse: the player walking into its trigger lights it. The bomber runs
// at the player with its fuse burning and, unless it is shot down first, blows up
// `ExplosionWaitTime` later, hurting the player wherever the player is. Either way it is
// one progress event: the blast counts here, a kill through the enemy's own damage. The
// bomber's parent (the whole bomber) goes `DestroyTime` after the fuse is lit, but never
// before a live bomber's blast, which would otherwise go with it.
class Bomber : public eng::Component {
  ENG_COMPONENT(Bomber)

 public:
  static constexpr float kBlastSize = 4;

  eng::Ref<eng::GameObject> mainObject;           // the body: enemy behaviour, animator, damage
  eng::Ref<eng::GameObject> DestroyOnZeroHealth;  // the burning fuse, off once the body is down
  float DamageOnExplosion = 10;
  float DestroyTime = 2;
  float ExplosionWaitTime = 2;

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;

  // Delayed-call targets: the blast, and the bomber's removal.
  void waitforseconds();
  void DestroyParent();

  bool lit() const { return lit_; }

 private:
  // Shot down (hit points 0 or less), or its body gone.
  bool BodyDown() const;
  void DestroyNow();
  bool lit_ = false;
  bool destroyAfterBlast_ = false;
};
