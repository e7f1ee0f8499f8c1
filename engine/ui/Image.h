#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

// A sprite (by name) tinted by its colour. A filled image shows only `fillAmount` of it
// (health bars, reload rings). Switching the component off hides it and stops clicks at it.
class Image : public Graphic {
  ENG_COMPONENT(Image)

 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  Image() = default;
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
};

}  // namespace eng
