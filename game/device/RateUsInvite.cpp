/*
 * Compares the saved campaign progress with what the lobby last saw and asks for the star panel
 * when it has grown.
 */
#include "game/device/RateUsInvite.h"

#include "game/device/RateUs.h"
#include "game/shared/SavedState.h"
#include "game/shared/StartValues.h"

ENG_DEFINE_COMPONENT(RateUsInvite, eng::Component) {}

static const bool resetInvite = StartValues::Keep(RateUsInvite::seenProgress);

void RateUsInvite::Start() {
  const int progress = SavedState::Get(savekeys::ObjectiveHandler);
  // From 4 to 5 counts as won; from -1 nothing does.
  const bool won = seenProgress >= 0 && progress > seenProgress;
  seenProgress = progress;
  if (!won) return;
  if (RateUs* rater = RateUs::instance.get()) rater->ShowRateUsPanel();
}
