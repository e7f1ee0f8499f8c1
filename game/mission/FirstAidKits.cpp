/*
 * Keeps the stored kit count, the button's label and the video offer in step. Spend and PickUp
 * change the stored number first and then call ShowCount, which reads it back from SavedState, so
 * the label follows the store. Attach must come before the others, as it alone fills offer_.
 */
#include "game/mission/FirstAidKits.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"

using namespace eng;

namespace {
void MakeUsable(GameObject* button) {
  if (button)
    if (auto* selectable = button->GetComponent<Selectable>()) selectable->SetInteractable(true);
}
}  // namespace

void FirstAidKits::Attach(GameObject* button) {
  if (GameObject* ad = GameObject::Find("VideoAdHealth")) offer_ = ad;
  // The second search goes through the button's siblings, and also serves when the search by name
  // found nothing.
  if (!offer_ && button)
    if (Transform* parent = button->transform().parent())
      if (Transform* ad = parent->Find("VideoAdHealth")) offer_ = &ad->gameObject();
  MakeUsable(button);
  if (GameObject* o = offer_.get()) o->SetActive(false);
  ShowCount();
}

int FirstAidKits::Spend() {
  const int left = SavedState::Add(savekeys::FirstAidKit, -1);
  ShowCount();
  return left;
}

void FirstAidKits::OfferWhenOut() {
  // Does nothing while the stored count differs from zero, so it can follow a Spend directly.
  if (SavedState::Get(savekeys::FirstAidKit) != 0) return;
  if (GameObject* o = offer_.get()) o->SetActive(true);
  if (Text* kits = label.get()) kits->gameObject().SetActive(false);
}

int FirstAidKits::PickUp(GameObject* button) {
  const int kits = SavedState::Add(savekeys::FirstAidKit, 1);
  MakeUsable(button);
  if (GameObject* o = offer_.get()) o->SetActive(false);
  if (Text* kits = label.get()) kits->gameObject().SetActive(true);
  ShowCount();
  return kits;
}

void FirstAidKits::ShowCount() {
  if (Text* kits = label.get()) kits->SetText(std::to_string(SavedState::Get(savekeys::FirstAidKit)));
}
