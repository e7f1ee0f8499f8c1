#include "game/mission/TimeL.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

using namespace eng;

ENG_DEFINE_COMPONENT(TimeL, eng::Component) {}

void TimeL::Visit(FieldVisitor& v) {
  v.Field("FpsUi", FpsUi);
  v.Field("weapons", weapons);
}

void TimeL::Awake() { instance = this; }

void TimeL::Start() { SetRigInterface(false); }

void TimeL::SetRigInterface(bool on) {
  // Only the canvas goes: the interface object stays active, so its own scripts keep their
  // state through the sequence.
  if (Canvas* canvas = FpsUi ? FpsUi->GetComponent<Canvas>() : nullptr)
    canvas->SetEnabled(on);
  else if (FpsUi)
    Log::Line(LogLevel::Warning, "TimeL: '", FpsUi->name(), "' has no canvas; the first-person interface stays as it is");
  else
    Log::Warning("TimeL: no first-person interface is set; it stays as it is");
  for (auto& weapon : weapons)
    if (weapon) weapon->SetActive(on);
}
