#pragma once
#include "engine/core/Component.h"

namespace eng {

// The sun: one directional light shining along its object's forward, with an ambient part
// so that the shaded side of a wall is dark but never black.
class Light : public Component {
  ENG_COMPONENT(Light)
 public:
  Color color = Color::White();
  float intensity = 1;
  Color ambientColor{0.35f, 0.38f, 0.42f, 1};

  void Visit(FieldVisitor& v) override;
};

}  // namespace eng
