#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

ENG_DEFINE_COMPONENT(Text, eng::Graphic) {
  c.Method("SetText", &Text::SetText);
  c.Method("SetFontSize", &Text::SetFontSize);
}

// Dark grey, as a label reads on the light panels it is usually put on.
Text::Text() : Graphic(Color{0.196f, 0.196f, 0.196f, 1}) {}

void Text::SetFontSize(int size) {
  if (size < 1) {
    Log::Line(LogLevel::Warning, "text '", gameObject().name(), "': font size ", size, " refused; keeping ",
              fontSize_);
    return;
  }
  fontSize_ = size;
}

void Text::Awake() {
  if (fontSize_ < 1) {
    Log::Line(LogLevel::Warning, "text '", gameObject().name(), "': font size ", fontSize_,
              " is not usable; using 14");
    fontSize_ = 14;
  }
}

void Text::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize_);
}

}  // namespace eng
