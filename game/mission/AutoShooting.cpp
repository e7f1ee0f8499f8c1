/*
 * Keeps the automatic-fire setting in saved state and mirrors it to two buttons and the live
 * player. Both switches write the key first and then call Refresh, which reads it back, so the
 * stored value alone decides what is shown and what the player does.
 */
#include "game/mission/AutoShooting.h"

#include "engine/core/Log.h"
#include "game/mission/FPSPlayer.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(AutoShooting, Component) {
  c.Method("AutoShootingOn", &AutoShooting::AutoShootingOn);
  c.Method("AutoShootingOff", &AutoShooting::AutoShootingOff);
}

void AutoShooting::Visit(FieldVisitor& v) {
  v.Field("GreenButton", GreenButton);
  v.Field("RedButton", RedButton);
}

void AutoShooting::OnEnable() {
  // Stored as read, so the key exists from the first time the panel is seen.
  SavedState::Set(savekeys::AutoShootingValue, SavedState::Get(savekeys::AutoShootingValue));
  Refresh();
}

void AutoShooting::AutoShootingOn() {
  SavedState::Set(savekeys::AutoShootingValue, 1);
  Log::Info("automatic fire switched on");
  Refresh();
}

void AutoShooting::AutoShootingOff() {
  SavedState::Set(savekeys::AutoShootingValue, 0);
  Log::Info("automatic fire switched off");
  Refresh();
}

void AutoShooting::Refresh() {
  // Exactly 1 means on; a stored 2 would read as off.
  const bool on = SavedState::Get(savekeys::AutoShootingValue) == 1;
  if (GameObject* g = GreenButton.get()) g->SetActive(on);
  if (GameObject* r = RedButton.get()) r->SetActive(!on);
  if (FPSPlayer* player = FPSPlayer::instance.get()) player->SetAutoShooting(on);
}
