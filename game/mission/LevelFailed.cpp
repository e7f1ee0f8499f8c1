/*
 * Adapts the shared panel entrance to a lost mission: the earning label is set to "0" in OnShown,
 * before the rows begin to slide.
 */
#include "game/mission/LevelFailed.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

using namespace eng;

ENG_DEFINE_COMPONENT(LevelFailed, eng::Component) {}

// With no count-up target, the buttons follow directly after the last row's gap.
LevelFailed::LevelFailed()
    : LevelPanel({.showsTarget = false, .afterSkull = 0.3, .slidesEarning = true, .slowsPlay = true}) {}

void LevelFailed::Visit(FieldVisitor& v) {
  LevelPanel::Visit(v);
  v.Field("TimeText", TimeText);
  v.Field("Restart", Restart);
  v.Field("Home", Home);
}

void LevelFailed::OnShown() {
  // A lost mission pays nothing.
  if (EarningText) EarningText->SetText("0");
  Log::Line(LogLevel::Info, "failure panel: ", shownKills(), " kills in ", shownTime());
}
