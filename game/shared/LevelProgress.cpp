/*
 * Turns a won level into the next index and stores it under the key for the current mode.
 */
#include "game/shared/LevelProgress.h"

#include "game/shared/LevelCatalogue.h"
#include "game/shared/PlayModes.h"
#include "game/shared/SavedState.h"

void LevelProgress::StoreWin(int level) {
  const int next = SavedState::SaturatingAdd(level, 1);
  if (PlayModes::Current() != PlayMode::Arcade) {
    if (next >= SavedState::Get(savekeys::ObjectiveHandler)) SavedState::Set(savekeys::ObjectiveHandler, next);
    return;
  }
  const savekeys::IntKey* key = LevelCatalogue::ProgressKey(level);
  // An equal value passes: winning level 23 gives 24, which matches the second map's default and
  // is still written.
  if (!key || next < SavedState::Get(*key)) return;
  if (auto bonus = LevelCatalogue::MapBonusFor(level))
    if (SavedState::Get(savekeys::AvailMissions) == bonus->from) SavedState::Set(savekeys::AvailMissions, bonus->to);
  SavedState::Set(*key, next);
}
