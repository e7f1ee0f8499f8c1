#include "game/frontend/GameSettingsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shared/SavedState.h"

using eng::AudioListener;
using eng::Log;
using eng::LogLevel;
using eng::QualitySettings;

ENG_DEFINE_COMPONENT(GameSettingsManager, eng::Component) {
  c.Method("OnSliderValueChanged", &GameSettingsManager::OnSliderValueChanged);
  c.Method("SetQuality", &GameSettingsManager::SetQuality);
  c.Method("CheckSound", &GameSettingsManager::CheckSound);
  c.Method("CancelSettings", &GameSettingsManager::CancelSettings);
}

namespace {

// A kept volume from a damaged or tampered store plays as full volume, never as noise.
float UsableVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

}  // namespace

void GameSettingsManager::Visit(eng::FieldVisitor& v) {
  v.Field("SliderValue", SliderValue);
  v.Field("GlowImages", GlowImages);
  v.Field("ValueText", ValueText);
}

void GameSettingsManager::ApplySaved() {
  if (SavedState::Has(savekeys::Sound)) AudioListener::SetVolume(UsableVolume(SavedState::Get(savekeys::Sound)));
  if (SavedState::Has(savekeys::Quality)) QualitySettings::SetLevel(SavedState::Get(savekeys::Quality));
}

void GameSettingsManager::Awake() {
  instance = this;
  // The scene's slider position is a first player's; once a volume is kept, the slider starts
  // there, so opening the panel never sets a player's volume back to the scene's.
  if (eng::Slider* s = SliderValue.get(); s && SavedState::Has(savekeys::Sound))
    s->SetValueWithoutNotify(UsableVolume(SavedState::Get(savekeys::Sound)));
  Highlight(QualitySettings::level());
}

void GameSettingsManager::OnEnable() {
  sound_Value = AudioListener::volume();
  quality_Value = QualitySettings::level();
  Log::Line(LogLevel::Info, "settings: opened at volume ", sound_Value, ", quality ", quality_Value, " (",
            QualitySettings::name(quality_Value), ")");
  if (eng::Slider* s = SliderValue.get()) OnSliderValueChanged(s->value());
}

void GameSettingsManager::OnSliderValueChanged(float value) {
  Log::Line(LogLevel::Verbose, "Index :", value);
  value = UsableVolume(value);
  SavedState::Set(savekeys::Sound, value);
  AudioListener::SetVolume(value);
  ShowVolume(value);
}

void GameSettingsManager::SetQuality(int index) {
  if (!QualitySettings::SetLevel(index)) return;  // said why; nothing kept
  SavedState::Set(savekeys::Quality, index);
  Highlight(index);
}

void GameSettingsManager::CheckSound() { AudioListener::SetVolume(sound_Value); }

void GameSettingsManager::CancelSettings() {
  SavedState::Set(savekeys::Sound, sound_Value);
  SavedState::Set(savekeys::Quality, quality_Value);
  // Kept but not put back, the ears would hear the new volume while the store says the old,
  // and the slider, left where it was moved, would keep the new one again at the next opening.
  CheckSound();
  QualitySettings::SetLevel(quality_Value);
  Highlight(quality_Value);
  if (eng::Slider* s = SliderValue.get()) s->SetValueWithoutNotify(sound_Value);
  ShowVolume(sound_Value);
  Log::Line(LogLevel::Info, "settings: cancelled; volume ", sound_Value, ", quality ", quality_Value, " again");
}

void GameSettingsManager::Highlight(int index) {
  for (size_t i = 0; i < GlowImages.size(); ++i)
    if (eng::Image* glow = GlowImages[i].get()) glow->SetEnabled(static_cast<int>(i) == index);
}

void GameSettingsManager::ShowVolume(float value) {
  if (eng::Text* t = ValueText.get()) t->SetText(std::to_string(static_cast<int>(std::lround(value * 100))) + "%");
}
