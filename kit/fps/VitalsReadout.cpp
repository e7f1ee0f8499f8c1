/*
 * Writes the vitals to the HUD: numbers go through Rounded to a label and its shadow, and bands
 * through BandColor to a colour. Attach comes first, since the later Show calls fall back on the
 * label colours it stores. Labels, bar and objects that are not set are skipped.
 */
#include "kit/fps/VitalsReadout.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};

void SetLabel(Text* label, const std::string& text, const Color& color) {
  if (!label) return;
  label->SetText(text);
  label->SetColor(color);
}

void Show(const Ref<Text>& a, const Ref<Text>& b, float value, const Color& color) {
  const std::string text = VitalsReadout::Rounded(value);
  SetLabel(a.get(), text, color);
  SetLabel(b.get(), text, color);
}

void Switch(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

std::string VitalsReadout::Rounded(float value) {
  char buf[32];
  // With the default rounding mode 62.5 becomes 62 and 63.5 becomes 64.
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::nearbyint(value)));
  return buf;
}

Color VitalsReadout::BandColor(PlayerVitals::Band band, const Color& own) {
  return band == PlayerVitals::Band::Critical ? kRed : band == PlayerVitals::Band::Low ? kYellow : own;
}

void VitalsReadout::Attach(const PlayerVitals& v) {
  // Read before anything is shown: Show recolours the labels, so a later reading could take yellow
  // or red for a label's own colour.
  if (Text* label = health.get()) healthColor = label->color();
  if (Text* label = hunger.get()) hungerColor = label->color();
  if (Text* label = thirst.get()) thirstColor = label->color();
  shownPercent = v.healthPercent();
  Show(health, healthShadow, shownPercent, healthColor);
  if (Image* bar = healthBar.get()) bar->SetFillAmount(1);
  if (!showHealth) Switch(healthObject, false);
  ShowHunger(v);
  ShowThirst(v);
  Switch(hungerObject, v.hunger.on);
  Switch(thirstObject, v.thirst.on);
}

// Three scales meet here: with 40 hit points, a cap of 200 and a start of 100, the label reads 20
// in yellow and the bar is filled to 0.4.
void VitalsReadout::ShowHealth(const PlayerVitals& v) {
  shownPercent = v.healthPercent();
  Show(health, healthShadow, shownPercent,
       BandColor(PlayerVitals::HealthBand(v.hitPoints), healthColor));
  if (Image* bar = healthBar.get()) bar->SetFillAmount(v.barFill());
}

void VitalsReadout::ShowHunger(const PlayerVitals& v) {
  Show(hunger, hungerShadow, v.hunger.points,
       BandColor(PlayerVitals::NeedBand(v.hunger.points), hungerColor));
}

void VitalsReadout::ShowThirst(const PlayerVitals& v) {
  Show(thirst, thirstShadow, v.thirst.points,
       BandColor(PlayerVitals::NeedBand(v.thirst.points), thirstColor));
}
