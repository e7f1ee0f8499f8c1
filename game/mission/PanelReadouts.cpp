/*
 * Reads the kill tally and the level clock for the panels, and tweens their rows into place.
 * Whatever the scene lacks is logged and replaced by a zero reading or skipped, so a panel still
 * opens and its remaining rows still come in.
 */
#include "game/mission/PanelReadouts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/mission/TimeController.h"
#include "game/shared/MissionEvents.h"
#include "game/shared/PlayModes.h"
#include "game/shared/StartValues.h"

using namespace eng;

namespace {

// A scene without its objectives, spawner or clock still gets its panels; we say so once
// per run rather than every time a panel opens.
bool saidNoObjectives = false;
bool saidNoSpawner = false;
bool saidNoClock = false;

const bool resetPanelReadouts = StartValues::Keep(saidNoObjectives, saidNoSpawner, saidNoClock);

// The flag is the caller's own, so a missing clock is still reported after a missing spawner has
// been.
void SayOnce(bool& said, const char* line) {
  if (said) return;
  said = true;
  Log::Warning(line);
}

void Slide(GameObject* row, Ease ease) {
  if (!row) {
    Log::Warning("panel: a row to slide in is not set in the scene; it is skipped");
    return;
  }
  auto* rect = row->GetComponent<RectTransform>();
  if (!rect) {
    Log::Line(LogLevel::Warning, "panel: row '", row->name(), "' has no RectTransform; it stays where it is");
    return;
  }
  // On scaled time a row would never arrive on the pause panel, behind which the time scale is
  // held at 0.
  Tween::MoveAnchored(*rect, Vector3(0, 0, 0), 0.5f).SetEase(ease).SetIgnoreTimeScale(true);
}

}  // namespace

int PanelReadouts::Kills(bool successPanel) {
  const std::optional<MissionEvents::Tally> tally = MissionEvents::Get().Kills();
  // With a target of 20 and 23 kills, the success panel shows 20 here and the other panels 23.
  if (PlayModes::Current() != PlayMode::Arcade) {
    // A won campaign mission shows the target it met; arcade shows its count either way.
    if (tally) return successPanel ? tally->target : tally->kills;
    SayOnce(saidNoObjectives, "panel: campaign or survival mode, but the scene has no objectives handler; kills show 0");
    return 0;
  }
  if (tally) return tally->kills;
  SayOnce(saidNoSpawner, "panel: arcade mode, but the scene has no arcade spawner; kills show 0");
  return 0;
}

std::string PanelReadouts::Time() {
  if (TimeController* clock = TimeController::Instance.get()) return clock->ElapsedText();
  SayOnce(saidNoClock, "panel: the scene has no level clock; the time shows 00:00");
  return "00:00";
}

void PanelReadouts::RowSlide(GameObject* row) { Slide(row, Ease::InOutCubic); }

void PanelReadouts::SpringSlide(GameObject* row) { Slide(row, Ease::Spring); }

void PanelReadouts::RowSlide(const eng::Ref<eng::Text>& label) {
  // An unset label goes on as null, which Slide logs and skips.
  RowSlide(label ? &label->gameObject() : nullptr);
}

// The rows are taken by value because the routine outlives the call: a reference could dangle
// after the first wait.
eng::Routine PanelReadouts::SlideRows(std::vector<eng::Ref<eng::Text>> rows, double gap) {
  for (const eng::Ref<eng::Text>& row : rows) {
    RowSlide(row);
    // Slides last 0.5 s, so a shorter gap makes them overlap. Three rows at 0.2 s finish this loop
    // after 0.6 s, the last one still moving.
    co_await eng::WaitRealSeconds(gap);
  }
}
