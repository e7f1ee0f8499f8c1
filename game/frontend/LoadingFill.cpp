#include "game/frontend/LoadingFill.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shared/SceneObjects.h"

using namespace eng;

ENG_DEFINE_COMPONENT(LoadingFill, Component) { c.Routine("fillimage", &LoadingFill::fillimage); }

void LoadingFill::Visit(FieldVisitor& v) {
  v.Field("fillimg", fillimg);
  v.Field("delay", delay);
  v.Field("loading_text", loading_text);
  v.Field("Loading_T", Loading_T);
}

void LoadingFill::Start() {
  instance = this;
  if (!(delay >= 0) || !std::isfinite(delay)) {
    Log::Line(LogLevel::Warning, "LoadingFill on '", gameObject().name(), "': step delay ", delay,
              " refused; using 0.02 s");
    delay = 0.02f;
  }
  steps_ = 0;
  if (Image* i = fillimg.get()) i->SetFillAmount(0);
  StartRoutine("fillimage");
}

void LoadingFill::ShowStage(float f) {
  // Each fifth of the bar lights its picture and puts out the one before.
  const int stage = f <= 0.2f ? 0 : f <= 0.4f ? 1 : f <= 0.6f ? 2 : f <= 0.8f ? 3 : 4;
  if (stage > 0 && static_cast<size_t>(stage - 1) < Loading_T.size())
    SceneObjects::Switch(Loading_T[static_cast<size_t>(stage - 1)], false);
  if (static_cast<size_t>(stage) < Loading_T.size()) SceneObjects::Switch(Loading_T[static_cast<size_t>(stage)], true);
}

Routine LoadingFill::fillimage() {
  // Counted in whole steps so the bar lands on exactly full at the last one, each step due
  // `delay` after the one before it from the start, so the bar keeps its pace at any frame rate.
  double due = Time::time();
  while (steps_ < kSteps && is_loading) {
    ++steps_;
    if (Image* i = fillimg.get()) i->SetFillAmount(fill());
    due += delay;
    if (Time::time() < due) co_await WaitSeconds(due - Time::time());
    const float f = fill();
    if (Text* t = loading_text.get())
      t->SetText("<size=35>" + std::to_string(std::lround(f * 100)) + "%</size>");
    ShowStage(f);
    if (steps_ == kSteps) is_loading = false;
  }
}
