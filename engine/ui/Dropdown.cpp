#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(Dropdown, eng::Selectable) { c.Method("SetValue", &Dropdown::SetValue); }

int Dropdown::Clamped(int index) const {
  int last = std::max(0, static_cast<int>(options_.size()) - 1);
  return std::clamp(index, 0, last);
}

void Dropdown::Set(int index, bool notify) {
  int next = Clamped(index);
  if (next != index)
    Log::Line(LogLevel::Warning, "dropdown '", gameObject().name(), "': option ", index, " does not exist (",
              options_.size(), " options); using ", next);
  if (next == value_) return;
  value_ = next;
  RefreshCaption();
  if (notify) onValueChanged_.Invoke(gameObject(), "onValueChanged", value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshCaption();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshCaption();
}

void Dropdown::SetCaptionText(Text* caption) {
  caption_ = caption;
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  if (Text* t = caption_.get())
    t->SetText(value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string());
}

void Dropdown::Awake() {
  if (Clamped(value_) != value_) {
    Log::Line(LogLevel::Warning, "dropdown '", gameObject().name(), "': option ", value_, " does not exist (",
              options_.size(), " options); using ", Clamped(value_));
    value_ = Clamped(value_);
  }
  RefreshCaption();
}

void Dropdown::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("options", options_);
  v.Field("value", value_);
  v.Field("captionText", caption_);
  v.Field("onValueChanged", onValueChanged_.persistentCalls());
}

}  // namespace eng
