#include "game/mission/textcount.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

using namespace eng;

ENG_DEFINE_COMPONENT(textcount, eng::Component) {}

void textcount::Visit(FieldVisitor& v) { v.Field("loading_Text", loading_Text); }

void textcount::Start() {
  Log::Verbose("counter_start");
  StartRoutine(textCount(), "textCount");
}

// Scaled time on purpose: the counter holds while the game is paused. It never reaches
// 100 %; whatever it stands in front of takes over before then.
Routine textcount::textCount() {
  Log::Verbose("counter_start0");
  for (int n = 0; n <= 99; ++n) {
    co_await WaitSeconds(0.25);
    if (loading_Text) loading_Text->SetText(std::to_string(n) + "%");
  }
}
