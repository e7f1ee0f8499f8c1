#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Hides a canvas and a weapon the scene keeps ready but not shown at the start.
class StartlChk : public eng::Component {
  ENG_COMPONENT(StartlChk)

 public:
  eng::Ref<eng::GameObject> RPSCANVAS;  // carries a Canvas
  eng::Ref<eng::GameObject> Weapon;

  void Start() override;
  void Visit(eng::FieldVisitor& v) override;
};
