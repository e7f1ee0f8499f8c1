#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Shows `cube` when a control or an animation calls sShowcube.
class showcube : public eng::Component {
  ENG_COMPONENT(showcube)

 public:
  eng::Ref<eng::GameObject> cube;

  void sShowcube();
  void Visit(eng::FieldVisitor& v) override { v.Field("cube", cube); }
};
