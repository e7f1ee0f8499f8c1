/*
 * Copies the current weapon's counts into a label in LateUpdate, after the frame's Update calls.
 * The last shown numbers and a blank flag are remembered to tell whether the text must change.
 */
#include "kit/weapons/AmmoReadout.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponSet.h"

using namespace eng;

ENG_DEFINE_COMPONENT(AmmoReadout, Component) {}

void AmmoReadout::Visit(FieldVisitor& v) { v.Field("weaponSet", weaponSet); }

void AmmoReadout::Start() {
  text_ = gameObject().GetComponent<Text>();
  if (!text_) Log::Line(LogLevel::Warning, "AmmoReadout on '", gameObject().name(), "' has no label; it shows nothing");
  if (!weaponSet)
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) weaponSet = camera->GetComponentInChildren<WeaponSet>(true);
}

void AmmoReadout::LateUpdate() {
  if (!text_ || !weaponSet) return;
  const Weapon* w = weaponSet->CurrentWeaponBehaviorComponent;
  if (!w || w->isMelee() || w->unarmed) {
    // The flag starts false, so text already in the label is cleared the first time there is
    // nothing to count.
    if (!shownBlank_) text_->SetText("");
    shownBlank_ = true;
    shownLeft_ = shownReserve_ = -1;
    return;
  }
  // Coming back from blank redraws whatever the counts are.
  if (!shownBlank_ && w->bulletsLeft == shownLeft_ && w->ammo == shownReserve_) return;
  shownBlank_ = false;
  shownLeft_ = w->bulletsLeft;
  shownReserve_ = w->ammo;
  text_->SetText(std::to_string(shownLeft_) + " / " + std::to_string(shownReserve_));
}
