/*
 * Sets up the shared panel entrance for a paused game, with three buttons and without slowing time
 * itself.
 */
#include "game/mission/Pause.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"

using namespace eng;

ENG_DEFINE_COMPONENT(Pause, eng::Component) { c.Method("EarningCoins", &Pause::EarningCoins); }

// The earning rows stay where they are: the panel keeps the count-up's rhythm only.
Pause::Pause() : LevelPanel({.showsTarget = false, .afterSkull = 0.3, .slidesEarning = false, .slowsPlay = false}) {}

void Pause::Visit(FieldVisitor& v) {
  LevelPanel::Visit(v);
  v.Field("Timetext", Timetext);
  v.Field("Restart", Restart);
  v.Field("Resume", Resume);
  v.Field("Home", Home);
  v.Field("coinsounds", coinsounds);
  v.Field("source", source);
}

void Pause::OnShown() { source = gameObject().GetComponent<AudioSource>(); }

// Returning a value is what makes the entrance wait another 0.5 s before the buttons; the amount
// is never displayed, since EarningCoins ignores each step.
std::optional<float> Pause::countUpTo() const {
  return static_cast<float>(SavedState::Get(savekeys::TotalEarning));
}

void Pause::EarningCoins(float /*value*/) {}
