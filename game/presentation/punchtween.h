#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenRecord.h"

// A button or badge that punches out by 1.2 in width and height over a second each time
// it is shown, paused game or not, once or on a loop, calling "tweenComplete" on its
// object when a single punch is over.
class punchtween : public eng::Component {
  ENG_COMPONENT(punchtween)

 public:
  eng::LoopType loopType = eng::LoopType::None;

  void OnEnable() override;
  void OnDisable() override;
  void Visit(eng::FieldVisitor& v) override { v.Field("loopType", loopType, {"none", "loop", "pingPong"}); }

 private:
  eng::Vector3 rest_{1, 1, 1};
  bool punching_ = false;
};
