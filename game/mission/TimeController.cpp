#include "game/mission/TimeController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"
#include "game/presentation/Typing.h"
#include "game/shared/LevelCatalogue.h"
#include "game/shared/LevelManegs.h"
#include "game/shared/StartValues.h"
#include "kit/presentation/PulseScale.h"

using namespace eng;

ENG_DEFINE_COMPONENT(TimeController, eng::Component) {}

static const bool resetTimeController = StartValues::Keep(TimeController::isTimeOver);

namespace {

// The level whose clock running out is part of the script rather than a defeat.
constexpr int kSilentEnd = 7;
constexpr float kFailAfterTimeUp = 3;
constexpr float kFailedPanelAfter = 5;
const char* const kTimeUpText = "Time's up,GameOver...!";

}  // namespace

void TimeController::Visit(FieldVisitor& v) {
  v.Field("timecounterText", timecounterText);
  v.Field("TimeUptext", TimeUptext);
  v.Field("pulse", pulse);
  v.Field("timeToCompleteLevel", timeToCompleteLevel);
  v.Field("TotalTime", TotalTime);
  v.Field("Minutes", Minutes);
  v.Field("Seconds", Seconds);
  v.Field("remainder", remainder);
}

void TimeController::Awake() { Instance = this; }

void TimeController::Start() {
  const int level = LevelManegs::Levelindex;
  if (level < 0)
    Log::Line(LogLevel::Error, "level clock: level index ", level, " is negative; giving it the first level's limit");
  TotalTime = timeToCompleteLevel = LevelCatalogue::TimeLimit(level);
  isTimeOver = false;
  warned_ = false;
  shownMinutes_ = shownSeconds_ = -1;
  // Scenes point `pulse` at the label itself; a scene that leaves it empty still pulses
  // the label when the label carries the pulse.
  GameObject* holder = pulse ? pulse.get() : (timecounterText ? &timecounterText->gameObject() : nullptr);
  pulseScale_ = holder ? holder->GetComponent<PulseScale>() : nullptr;
}

void TimeController::Update() {
  // Won or run out: the clock stands at its last reading, which is what the result panels
  // read the elapsed time from.
  if (isTimeOver || unlimitedSince_) return;

  float t = timeToCompleteLevel;
  Seconds = static_cast<int>(t) % 60;
  Minutes = static_cast<int>(std::fabs(t / 60));
  if (t >= 0) {
    t -= Time::deltaTime();
    timeToCompleteLevel = t;
  }
  if (t <= 0 && remainder == kSilentEnd) {
    isTimeOver = true;
  } else if (t < 0) {
    TimeUp();
  }
  ShowTime();
  // Only the exact reading 0:10 warns; a frame that jumps from 11 to 9 goes without.
  if (!warned_ && Minutes <= 0 && Seconds == 10) Warn();
}

void TimeController::ShowTime() {
  if (Minutes == shownMinutes_ && Seconds == shownSeconds_) return;
  shownMinutes_ = Minutes;
  shownSeconds_ = Seconds;
  if (!timecounterText) return;
  // Unpadded on purpose, as players know it: 65 s reads "01:5", 675 s "011:15".
  char buf[32];
  std::snprintf(buf, sizeof buf, "0%d:%d", Minutes, Seconds);
  timecounterText->SetText(buf);
}

void TimeController::Warn() {
  warned_ = true;
  if (timecounterText)
    timecounterText->SetColor(remainder == kSilentEnd ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
  if (pulseScale_) {
    pulseScale_->SetEnabled(true);
  } else {
    Log::Warning("level clock: no PulseScale on the pulse object or the clock label; the last ten seconds only change colour");
  }
}

void TimeController::TimeUp() {
  Log::Info("time is up: the defeat follows in 3 s");
  if (GameManager* gm = GameManager::instance.get()) {
    gm->TimeRanOut();
    if (gm->Fpsplayer) gm->Fpsplayer->SetActive(false);
  } else {
    Log::Error("level clock: time is up but the scene has no GameManager; the player stays and the mission will not fail");
  }
  if (TimeUptext) {
    if (Transform* banner = TimeUptext->transform().parent())
      banner->gameObject().SetActive(true);
    else
      Log::Warning("level clock: the time-up label has no banner above it; only the label shows");
    if (Typing* typing = TimeUptext->gameObject().GetComponent<Typing>()) {
      typing->Typer(kTimeUpText, 0.1f);
    } else {
      Log::Warning("level clock: the time-up label has no Typing; the text appears at once");
      TimeUptext->SetText(kTimeUpText);
    }
  } else {
    Log::Warning("level clock: no time-up label is set; time runs out without a banner");
  }
  StartRoutine(Delay(kFailAfterTimeUp), "Delay");
  isTimeOver = true;
}

// Scaled time: a pause between time-up and the failure holds the failure back too.
Routine TimeController::Delay(float t) {
  co_await WaitSeconds(t);
  if (GameManager* gm = GameManager::instance.get())
    gm->OnFailedAfter(kFailedPanelAfter);
  else
    Log::Error("level clock: no GameManager to fail the mission after time-up");
}

void TimeController::RunWithoutLimit() {
  if (timecounterText) timecounterText->SetText(" ");
  SetEnabled(false);
  unlimitedSince_ = Time::time();
}

double TimeController::elapsed() const {
  if (unlimitedSince_) return Time::time() - *unlimitedSince_;
  return TotalTime - timeToCompleteLevel;
}

int TimeController::get_minutes() const { return static_cast<int>(std::fabs(elapsed() / 60)); }

int TimeController::get_seconds() const { return static_cast<int>(elapsed()) % 60; }

std::string TimeController::ElapsedText() const {
  // A clock that has not started (or was wound back by hand) has nothing elapsed to show.
  if (!(elapsed() > 0)) return "00:00";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", get_minutes(), get_seconds());
  return buf;
}
