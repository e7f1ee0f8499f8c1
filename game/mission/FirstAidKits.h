#pragma once
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// The first-aid kits the player carries, as stored, and their button: the count on its
// label while there are kits, and the video offer beside the button ("VideoAdHealth") in its
// place once they run out. A kit picked up brings the count back and makes the button usable.
class FirstAidKits {
 public:
  eng::Ref<eng::Text> label;

  // At level start: the offer is found (a scene keeps it hidden, so it may only be found
  // beside the button) and hidden, the button made usable and the count shown.
  void Attach(eng::GameObject* healthButton);
  // One kit used; returns how many are left.
  int Spend();
  // With no kit left the offer stands in for the count.
  void OfferWhenOut();
  // One kit more; returns how many there are.
  int PickUp(eng::GameObject* healthButton);

 private:
  void ShowCount();
  eng::Ref<eng::GameObject> offer_;
};
