/*
 * Carries four settings between the store, the engine and the panel's widgets. A change handler
 * brings its value into range, stores it and, except for the touch speed, passes it to the engine
 * at once. Refresh goes the other way, redrawing the widgets from the store and, for full screen,
 * from the device. OnEnable records the values that CancelSettings later restores, so it has to
 * run before a cancel.
 */
#include "game/frontend/DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/window/KeyBindings.h"
#include "game/shared/SavedState.h"

using eng::App;
using eng::KeyBindings;
using eng::Log;
using eng::LogLevel;

ENG_DEFINE_COMPONENT(DesktopSettings, eng::Component) {
  c.Method("OnMouseSensitivityChanged", &DesktopSettings::OnMouseSensitivityChanged);
  c.Method("OnTouchSensitivityChanged", &DesktopSettings::OnTouchSensitivityChanged);
  c.Method("ToggleInvertLook", &DesktopSettings::ToggleInvertLook);
  c.Method("ToggleFullScreen", &DesktopSettings::ToggleFullScreen);
  c.Method("CancelSettings", &DesktopSettings::CancelSettings);
}

namespace {

// A kept value out of its slider's range (a tampered store) plays as the nearest end of it.
float InRange(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

// Rounded, not cut off, so 0.796 shows as 80% and not 79%.
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

void SetCaption(eng::Text* t, const char* what, bool on) {
  if (t) t->SetText(std::string(what) + (on ? ": ON" : ": OFF"));
}

}  // namespace

void DesktopSettings::Visit(eng::FieldVisitor& v) {
  v.Field("mouseSlider", mouseSlider);
  v.Field("touchSlider", touchSlider);
  v.Field("mouseValue", mouseValue);
  v.Field("touchValue", touchValue);
  v.Field("invertCaption", invertCaption);
  v.Field("fullScreenCaption", fullScreenCaption);
}

// A stored 5 reads as 3 and a stored NaN as the key's fallback.
float DesktopSettings::MouseSensitivity() {
  return InRange(SavedState::Get(savekeys::MouseSensitivity), kMinMouse, kMaxMouse, savekeys::MouseSensitivity.fallback);
}

float DesktopSettings::TouchSensitivity() {
  // The look pad plays at 1.0 while nothing is kept; the level's slider shows 0.8 then.
  const float kept = SavedState::Has(savekeys::slidervalue) ? SavedState::Get(savekeys::slidervalue)
                                                             : savekeys::kTrackpadSensitivityFallback;
  // The fallback serves twice: above for a key never stored, here for a stored value that is not
  // finite.
  return InRange(kept, kMinTouch, kMaxTouch, savekeys::kTrackpadSensitivityFallback);
}

bool DesktopSettings::InvertLook() { return SavedState::Get(savekeys::InvertLook) != 0; }

// The touch speed is not pushed from here, because the pad takes it from the store itself.
void DesktopSettings::ApplySaved() {
  eng::InputDeviceMap& map = KeyBindings::map();
  map.SetLookScale(MouseSensitivity());
  map.SetInvertY(InvertLook());
  if (SavedState::Has(savekeys::FullScreen)) App::services().SetFullScreen(SavedState::Get(savekeys::FullScreen) != 0);
}

// Being static, this cannot redraw a caption; an open panel notices the change in its next Update.
void DesktopSettings::KeepFullScreen(bool on) {
  SavedState::Set(savekeys::FullScreen, on ? 1 : 0);
  App::services().SetFullScreen(on);
}

void DesktopSettings::OnEnable() {
  openedMouse_ = MouseSensitivity();
  openedTouch_ = TouchSensitivity();
  openedInvert_ = InvertLook();
  // Taken from the device, since the store may hold no choice at all.
  openedFullScreen_ = App::services().fullScreen();
  Refresh();
}

// Refresh also updates shownFullScreen_, so the test below passes once per change and not on each
// frame.
void DesktopSettings::Update() {
  // The window's own full-screen key changes the choice behind the panel's back.
  if (App::services().fullScreen() != shownFullScreen_) Refresh();
}

// The slider itself is not moved here, so a caller other than the slider has to follow with
// Refresh, as CancelSettings does.
void DesktopSettings::OnMouseSensitivityChanged(float value) {
  value = InRange(value, kMinMouse, kMaxMouse, 1);
  SavedState::Set(savekeys::MouseSensitivity, value);
  KeyBindings::map().SetLookScale(value);
  if (eng::Text* t = mouseValue.get()) t->SetText(Percent(value));
}

void DesktopSettings::OnTouchSensitivityChanged(float value) {
  // The pad reads the kept value as each finger lands.
  value = InRange(value, kMinTouch, kMaxTouch, savekeys::kTrackpadSensitivityFallback);
  SavedState::Set(savekeys::slidervalue, value);
  if (eng::Text* t = touchValue.get()) t->SetText(Percent(value));
}

void DesktopSettings::ToggleInvertLook() {
  const bool on = !InvertLook();
  SavedState::Set(savekeys::InvertLook, on ? 1 : 0);
  KeyBindings::map().SetInvertY(on);
  Log::Line(LogLevel::Info, "settings: invert look ", on ? "on" : "off");
  Refresh();
}

void DesktopSettings::ToggleFullScreen() {
  // Flips what the device reports, so the first press is right even when no choice was ever
  // stored.
  const bool on = !App::services().fullScreen();
  KeepFullScreen(on);
  Log::Line(LogLevel::Info, "settings: full screen ", on ? "on" : "off");
  // Refresh asks the device again, so the caption shows the state it reports and not the one
  // requested.
  Refresh();
}

void DesktopSettings::CancelSettings() {
  // Goes through the slider's own handler so that the store, the key map and the percentage go
  // back together.
  OnMouseSensitivityChanged(openedMouse_);
  // A pad speed never chosen played at the pad's 1.0; the store has no way to forget a key,
  // so 1.0 is what it keeps if the slider moved meanwhile.
  if (SavedState::Has(savekeys::slidervalue)) OnTouchSensitivityChanged(openedTouch_);
  SavedState::Set(savekeys::InvertLook, openedInvert_ ? 1 : 0);
  KeyBindings::map().SetInvertY(openedInvert_);
  // Written only on a difference: a cancel that changes nothing leaves an unset key unset, and
  // ApplySaved goes on leaving the window as it is.
  if (App::services().fullScreen() != openedFullScreen_) KeepFullScreen(openedFullScreen_);
  Refresh();
}

void DesktopSettings::Refresh() {
  const float mouse = MouseSensitivity(), touch = TouchSensitivity();
  if (eng::Slider* s = mouseSlider.get()) s->SetValueWithoutNotify(mouse);
  // Set silently: a change notice could run the handler, and just opening the panel would then
  // store a touch speed the player never chose.
  if (eng::Slider* s = touchSlider.get()) s->SetValueWithoutNotify(touch);
  if (eng::Text* t = mouseValue.get()) t->SetText(Percent(mouse));
  if (eng::Text* t = touchValue.get()) t->SetText(Percent(touch));
  SetCaption(invertCaption.get(), "INVERT LOOK", InvertLook());
  shownFullScreen_ = App::services().fullScreen();
  SetCaption(fullScreenCaption.get(), "FULL SCREEN", shownFullScreen_);
}
