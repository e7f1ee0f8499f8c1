#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class FPSPlayer;

// A first-aid pickup, tagged "Usable". Using it heals at once; walking into it stores a
// first-aid kit instead (the player does that). Pickups dropped by fallen enemies remove
// themselves after a while.
class HealthPickup : public eng::Component {
  ENG_COMPONENT(HealthPickup)

 public:
  float healthToAdd = 25;
  bool removeOnUse = true;
  std::string pickupSound, fullSound;
  std::string healthPickupReticle;
  eng::Ref<eng::GameObject> myTransform;
  eng::Ref<FPSPlayer> FPSPlayerComponent;
  float startTime = 0;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

  // Sent by the player's use action with the player object.
  void PickUpItem(eng::GameObject* user);
  // Removes the pickup `waitTime` seconds of scaled time from now.
  void DestroyWeapon(float waitTime);
  // Lets go of what is stuck in the pickup before it goes.
  void FreePooledObjects();

 private:
  eng::Routine RemoveAfter(float waitTime);
};
