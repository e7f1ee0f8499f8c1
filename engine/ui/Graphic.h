#pragma once
#include "engine/core/Component.h"

namespace eng {

// Something the UI draws (an image, a text): its tint and whether pointer clicks stop at it.
// Clicks land on the topmost raycast target under the pointer, whatever its alpha.
class Graphic : public Component {
  ENG_COMPONENT(Graphic)

 public:
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  void Visit(FieldVisitor& v) override;

 protected:
  Graphic() = default;
  explicit Graphic(const Color& c) : color_(c) {}

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace eng
