/*
 * Lets a track play unless the saved music status is 1.
 */
#include "game/actors/GameMusic.h"

#include "game/shared/SavedState.h"

ENG_DEFINE_COMPONENT(GameMusic, MusicTrack) {}

bool GameMusic::Allowed() const { return SavedState::Get(savekeys::MusicStatus) != 1; }
