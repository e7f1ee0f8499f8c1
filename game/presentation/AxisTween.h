#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

// What the four axis tweens share: on the first frame one axis ("x", "y" or "z") of the
// object's place or angles goes to `value` over `time` after `delay`, then back and forth
// for as long as the object lives.
class AxisTween : public eng::Component {
  ENG_COMPONENT(AxisTween)

 public:
  std::string axis = "x";
  float value = 0;
  float time = 1;
  float delay = 0;
  eng::Ease easeType = eng::Ease::Linear;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;

 protected:
  enum class Turns { Place, Angles };
  virtual Turns turns() const = 0;
};
