#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Image;
class Slider;
class Text;
}  // namespace eng

// The settings panel: the volume slider (the master volume, kept as "Sound") and the quality
// buttons (the engine's quality level, kept as "Quality"), each change applied and kept at
// once. Cancel puts back what was in force when the panel was opened.
class GameSettingsManager : public eng::Component {
  ENG_COMPONENT(GameSettingsManager)

 public:
  static inline eng::Ref<GameSettingsManager> instance;

  eng::Ref<eng::Slider> SliderValue;
  std::vector<eng::Ref<eng::Image>> GlowImages;  // per quality level, its highlight
  eng::Ref<eng::Text> ValueText;                 // the volume as a percentage, beside the slider

  void Awake() override;
  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;

  void OnSliderValueChanged(float value);
  void SetQuality(int index);
  // The master volume back to the one in force when the panel was opened.
  void CheckSound();
  // Keeps the volume and quality in force when the panel was opened and puts them back.
  void CancelSettings();

  // At the start of a run: the kept volume and quality, when there are any, are the ones in force.
  static void ApplySaved();

 private:
  void Highlight(int index);
  void ShowVolume(float value);

  // The volume and quality in force when the panel was last opened.
  float sound_Value = 1;
  int quality_Value = 0;
};
