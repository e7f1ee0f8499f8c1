#include "game/mission/ArcadeModeTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"
#include "game/shared/StartValues.h"

using namespace eng;

ENG_DEFINE_COMPONENT(ArcadeModeTime, eng::Component) {
  c.Method("get_times_first", &ArcadeModeTime::get_times_first);
}

static const bool resetArcadeModeTime = StartValues::Keep(ArcadeModeTime::startDate, ArcadeModeTime::today);

namespace {

// 0.0065 days after the first start: 9 min 21.6 s.
constexpr std::chrono::milliseconds kCountdown{561600};

LocalDateTime Now() { return Application::Current().wallClock().Now(); }

}  // namespace

void ArcadeModeTime::Visit(FieldVisitor& v) {
  v.Field("timertxt", timertxt);
  v.Field("timeformated", timeformated);
}

void ArcadeModeTime::Awake() {
  const LocalDateTime now = Now();
  today = now;
  startDate = now;
  if (SavedState::Has(savekeys::DateInitialized)) {
    const std::string stored = SavedState::Get(savekeys::DateInitialized);
    if (auto parsed = LocalDateTime::ParseIso8601(stored)) {
      startDate = *parsed;
    } else {
      // The map screen's timed unlocks count from the same text; writing over it would
      // start the player's wait again, so it stays for whoever can read it.
      Log::Line(LogLevel::Warning, "ArcadeModeTime: the saved first-start date '", stored,
                "' does not read as a date; counting from now and leaving it as saved");
    }
  } else {
    SavedState::Set(savekeys::DateInitialized, now.ToIso8601());
  }
  currdateone = startDate;
  currdateone.instant += kCountdown;
  Log::Line(LogLevel::Verbose, "current date is = ", currdateone.ToIso8601());
}

void ArcadeModeTime::Start() {
  Log::Line(LogLevel::Verbose, "minutes since the first start = ", GetDaysPassed());
}

float ArcadeModeTime::GetDaysPassed() const {
  today = Now();
  return static_cast<float>(
      std::chrono::duration_cast<std::chrono::minutes>(today.instant - startDate.instant).count());
}

void ArcadeModeTime::get_times_first() {
  today = Now();
  // Components of what is left, each truncated towards zero: past the target both turn
  // negative and show with their sign ("-01m:-05s").
  const long long left =
      std::chrono::duration_cast<std::chrono::seconds>(currdateone.instant - today.instant).count();
  const long long minutes = left / 60 % 60, seconds = left % 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%02lldm:%s%02llds", minutes < 0 ? "-" : "", std::llabs(minutes),
                seconds < 0 ? "-" : "", std::llabs(seconds));
  timeformated = buf;
  if (timertxt)
    timertxt->SetText(timeformated);
  else
    Log::Warning("ArcadeModeTime: no countdown label is set; the time is kept but not shown");
}
