#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Light;
}

// A light whose intensity wanders between the two bounds along smooth noise, each light on
// a track of its own picked on its first frame.
class Lightflicker : public eng::Component {
  ENG_COMPONENT(Lightflicker)

 public:
  float minFlickerIntensity = 0.5f;
  float maxFlickerIntensity = 2.5f;
  float randomintensity = 0;
  eng::Ref<eng::Light> mylight;  // this object's light when the scene leaves it empty

  void Start() override;
  void Update() override;
  void Visit(eng::FieldVisitor& v) override;
};
