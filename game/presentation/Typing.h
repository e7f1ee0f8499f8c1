#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Image;
class Text;
}

// Types a message onto the label of its object letter by letter (scaled time), with the
// object's audio source as the typing sound and the parent's image as the background
// panel, and clears it 4 s after the last letter.
class Typing : public eng::Component {
  ENG_COMPONENT(Typing)

 public:
  std::string message = "Hello World";
  float startdelay = 2;
  float typingDelay = 0.01f;
  eng::Ref<eng::Text> textComp;  // the label on this object, taken on creation

  void Awake() override;
  void Visit(eng::FieldVisitor& v) override;

  void Typer(std::string msg, float startTime);
  // Types on the label's Typing; a label without one shows the text at once, saying so.
  static void TypeOn(eng::Text* label, std::string msg, float startTime);
  void clear();
  eng::Routine TypeIn();
  eng::Routine TypeOff();

 private:
  eng::Routine clearText();
  // The parent's image, shown behind the text while it types.
  eng::Image* BackgroundPanel() const;
};
