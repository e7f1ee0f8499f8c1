#include "game/actors/DogSignal.h"

#include "game/shared/SavedState.h"

namespace {
// Every program with the game in it keeps the send-dog signal from the start.
[[maybe_unused]] const bool installed = (DogSignal::Install(), true);
}  // namespace

void DogSignal::Heard(ReachReport::Event event) {
  SavedState::Set(savekeys::DogBtnValue, event == ReachReport::Event::InReach ? kInReach : 0);
}

void DogSignal::Install() { ReachReport::SetListener(&DogSignal::Heard); }
