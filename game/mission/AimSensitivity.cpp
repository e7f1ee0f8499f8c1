/*
 * Converts between the slider's units and the stored multiplier: Attach goes from saved state to
 * slider, Moved from slider to saved state, and both refresh the label.
 */
#include "game/mission/AimSensitivity.h"

#include <cstdio>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"

namespace {
constexpr float kStep = 0.2f;  // the multiplier one slider unit stands for
}  // namespace

void AimSensitivity::Attach() {
  // A stored 0.8 puts the slider at 4 and the label at 20.
  const float stored = SavedState::Get(savekeys::slidervalue) / kStep;
  if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(stored);
  // Read back from the slider, so the multiplier matches the position it really holds.
  multiplier = (slider ? slider->value() : stored) * kStep;
  shown = multiplier * 0.25f * 100;
  if (eng::Text* t = label.get()) t->SetText(NumberText(shown));
}

void AimSensitivity::Moved() {
  eng::Slider* s = slider.get();
  if (!s) return;
  multiplier = s->value() * kStep;
  SavedState::Set(savekeys::slidervalue, multiplier);
  shown = multiplier * 25;
  if (eng::Text* t = label.get()) t->SetText(NumberText(shown));
}

std::string AimSensitivity::NumberText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}
