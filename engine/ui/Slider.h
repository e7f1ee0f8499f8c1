#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A value between minValue and maxValue (either may be the larger: the slider then runs
// the other way), optionally whole numbers only. onValueChanged fires with the new value
// whenever it actually changes. A click on the slider moves it to the clicked point, left
// to right.
class Slider : public Selectable {
  ENG_COMPONENT(Slider)

 public:
  Slider() = default;
  float value() const { return value_; }
  // Clamped to the range and rounded when whole numbers are asked for.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Re-clamps the value, notifying if that changes it.
  void SetRange(float min, float max);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(const Vector2& screenPoint) override;
  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;

  float value_ = 0, min_ = 0, max_ = 1;
  bool whole_ = false;
  UiEvent<float> onValueChanged_;
};

}  // namespace eng
