#pragma once
#include "engine/core/Component.h"

// A flip-book of its children: shows them one after another, cycling with one visible at
// a time, or building up once with every frame staying on.
class GIFImgController : public eng::Component {
  ENG_COMPONENT(GIFImgController)

 public:
  bool Useforanimator = false;
  float StartDelay = 0;
  float delaybetween = 0.6f;

  void OnEnable() override;
  void Visit(eng::FieldVisitor& v) override;

  void StartWorking();
  void ArrowsOff();

 private:
  eng::Routine Animation();
  bool saidEmpty_ = false;
};
