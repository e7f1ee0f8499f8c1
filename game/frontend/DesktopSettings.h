#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

// The settings a desktop player looks for, on the settings panel beside the volume: mouse
// look speed, the touch look pad's speed ("slidervalue", the multiplier the pad applies to
// swipes), look up and down inverted, and full screen. Each is kept and applied at once; the
// window and the headless runner read them at start (ApplySaved).
class DesktopSettings : public eng::Component {
  ENG_COMPONENT(DesktopSettings)

 public:
  static constexpr float kMinMouse = 0.2f, kMaxMouse = 3.0f;
  static constexpr float kMinTouch = 0.2f, kMaxTouch = 2.0f;  // the level's slider's 1..10 × 0.2

  eng::Ref<eng::Slider> mouseSlider, touchSlider;
  eng::Ref<eng::Text> mouseValue, touchValue;           // the sliders' values, as percentages
  eng::Ref<eng::Text> invertCaption, fullScreenCaption;  // "INVERT LOOK: ON" and the like

  void OnEnable() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void OnMouseSensitivityChanged(float value);
  void OnTouchSensitivityChanged(float value);
  void ToggleInvertLook();
  void ToggleFullScreen();
  // Everything back to what it was when the panel was opened, and kept so.
  void CancelSettings();

  // The kept settings put in force: look speed and invert on the key map, full screen asked of
  // the device when one was ever chosen (a headless run has no screen to fill).
  static void ApplySaved();
  // Full screen chosen outside the panel (the window's own key): kept as the panel's choice.
  static void KeepFullScreen(bool on);

  static float MouseSensitivity();
  static float TouchSensitivity();
  static bool InvertLook();

 private:
  void Refresh();

  // As they were when the panel was opened.
  float openedMouse_ = 1, openedTouch_ = 0.8f;
  bool openedInvert_ = false, openedFullScreen_ = false;
  bool shownFullScreen_ = false;
};
