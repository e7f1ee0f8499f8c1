#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

// A stand-alone percentage counter label: 0 % to 99 %, a step every quarter second.
class textcount : public eng::Component {
  ENG_COMPONENT(textcount)

 public:
  eng::Ref<eng::Text> loading_Text;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

 private:
  eng::Routine textCount();
};
