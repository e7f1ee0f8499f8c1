#pragma once
#include "engine/core/Component.h"

// The time of day of a place: when its object comes on, the main camera's sky, horizon and fog
// take this place's colours. A level with several places (one per map) switches on the one it
// plays, and the sky follows.
class SkyTint : public eng::Component {
  ENG_COMPONENT(SkyTint)

 public:
  eng::Color top{0.19f, 0.3f, 0.47f, 1};
  eng::Color horizon{0.72f, 0.78f, 0.84f, 1};
  float fogDensity = 0.006f;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;
};
