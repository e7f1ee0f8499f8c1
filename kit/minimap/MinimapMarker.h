#pragma once
#include <string>

#include "engine/core/Component.h"

// Marks its object on the minimap while enabled, with an icon and a colour.
class MinimapMarker : public eng::Component {
  ENG_COMPONENT(MinimapMarker)

 public:
  std::string icon = "enemy";
  eng::Color color = eng::Color::Red();

  void Visit(eng::FieldVisitor& v) override {
    v.Field("icon", icon);
    v.Field("color", color);
  }
  // Whether the minimap shows it now.
  bool shown() const { return isActiveAndEnabled(); }
};
