#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

// A label: a string drawn in a colour at a font size.
class Text : public Graphic {
  ENG_COMPONENT(Text)

 public:
  Text();
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  // Sizes below 1 are refused with a log line.
  void SetFontSize(int size);

  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace eng
