#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A damage trigger: the attacking dog's bite collider. An enemy's body part entering it
// takes the bite; the player walking into it is hurt and sees the damage flash. A bite that
// fells the enemy sends the dog home two seconds later.
class damageGiver : public eng::Component {
  ENG_COMPONENT(damageGiver)

 public:
  static constexpr float kPlayerDamage = 10;

  int DamageToGive = 35;
  eng::Ref<eng::GameObject> DamageImage;  // taken from the level set-up on the first frame

  void Start() override;
  void OnTriggerEnter(eng::GameObject& other) override;
  void OnDestroy() override;
  void Visit(eng::FieldVisitor& v) override;

  void change();
  void HideImage();
};
