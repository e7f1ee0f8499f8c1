/*
 * Runs the entrance that the result and pause panels share. OnEnable reads kills and time once,
 * writes them, lets the subclass act through OnShown, then starts Animatebutton, which asks the
 * subclass for its rows, count-up target and buttons.
 */
#include "game/mission/LevelPanel.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/mission/PanelReadouts.h"

using namespace eng;

namespace {

constexpr double kRowGap = 0.3;
constexpr float kCountUpSeconds = 0.5f;
// Not a full stop: what runs on scaled time behind a result panel keeps creeping forward.
constexpr float kResultTimeScale = 0.001f;

}  // namespace

void LevelPanel::Visit(FieldVisitor& v) {
  v.Field("Skull", Skull);
  v.Field("killzombiesTitle", killzombiesTitle);
  v.Field("killzombies", killzombies);
  v.Field("TimeTitle", TimeTitle);
  v.Field("EarningTextTitle", EarningTextTitle);
  v.Field("EarningText", EarningText);
}

// The readouts are stored before OnShown, so a subclass can use shownKills() and shownTime()
// there.
void LevelPanel::OnEnable() {
  shownKills_ = PanelReadouts::Kills(entrance_.showsTarget);
  shownTime_ = PanelReadouts::Time();
  if (killzombies) killzombies->SetText(std::to_string(shownKills_));
  if (Text* time = timeLabel()) time->SetText(shownTime_);
  OnShown();
  StartRoutine(Animatebutton(), "Animatebutton");
}

// Counts on real time: the game behind the panel is stopped or slowed.
Routine LevelPanel::Animatebutton() {
  PanelReadouts::RowSlide(Skull.get());
  co_await WaitRealSeconds(entrance_.afterSkull);
  // Four rows, or six with earnings: a 0.3 s start and six gaps of 0.3 s bring the buttons in
  // after about 2.1 s.
  std::vector<Ref<Text>> rows{killzombiesTitle, killzombies, TimeTitle, Ref<Text>(timeLabel())};
  if (entrance_.slidesEarning) rows.insert(rows.end(), {EarningTextTitle, EarningText});
  co_await PanelReadouts::SlideRows(std::move(rows), kRowGap);
  if (std::optional<float> to = countUpTo()) {
    Ref<LevelPanel> self = this;
    Tween::Value(gameObject(), 0, *to, kCountUpSeconds,
                 [self](float value) {
                   if (self) self->CountStep(value);
                 })
        .SetEase(Ease::InOutCubic)
        .SetIgnoreTimeScale(true);
    co_await WaitRealSeconds(kCountUpSeconds);
  }
  for (GameObject* button : buttons()) PanelReadouts::SpringSlide(button);
  // The button slides ignore time scale, so they still finish after this slowdown.
  if (entrance_.slowsPlay) Time::SetTimeScale(kResultTimeScale);
}
