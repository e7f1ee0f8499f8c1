#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Image;
}

// A bar that grows to its fill each time it is shown: a helper object is tweened from the
// world's origin out to x = the fill, and the image's fill follows its x every frame.
class TweeningForFillAmount : public eng::Component {
  ENG_COMPONENT(TweeningForFillAmount)

 public:
  eng::Ref<eng::GameObject> tweenobj;
  float value = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override {
    v.Field("tweenobj", tweenobj);
    v.Field("value", value);
  }

 private:
  eng::Ref<eng::Image> image_;
};
