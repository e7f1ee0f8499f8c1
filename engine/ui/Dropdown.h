#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A choice among option strings; `value` is the chosen index and the caption text, if one
// is set, shows that option. onValueChanged fires with the index when it changes. A click
// opens the list of options under it (above it near the bottom of the screen), on top of
// the whole canvas; a click on an option chooses it and a click anywhere else closes the
// list. Code, tests and the autopilot may also choose with SetValue.
class Dropdown : public Selectable {
  ENG_COMPONENT(Dropdown)

 public:
  Dropdown() = default;
  int value() const { return value_; }
  // An index outside the options is logged and clamped.
  void SetValue(int index) { Set(index, true); }
  void SetValueWithoutNotify(int index) { Set(index, false); }
  const std::vector<std::string>& options() const { return options_; }
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();
  Text* captionText() const { return caption_.get(); }
  void SetCaptionText(Text* caption);
  UiEvent<int>& onValueChanged() { return onValueChanged_; }

  void OnPointerClick(const Vector2& screenPoint) override;
  void Show();
  void Hide();
  bool shown() const { return static_cast<bool>(list_); }
  // The open list, for tests and the autopilot: its items are its children, in option order.
  GameObject* list() const { return list_.get(); }
  void OnDisable() override;
  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  void Set(int index, bool notify);
  int Clamped(int index) const;
  void RefreshCaption();

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> caption_;
  UiEvent<int> onValueChanged_;
  Ref<GameObject> list_, blocker_;
};

}  // namespace eng
