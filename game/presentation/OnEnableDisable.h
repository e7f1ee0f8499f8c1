#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Two objects that are shown while this one is, and hidden with it.
class OnEnableDisable : public eng::Component {
  ENG_COMPONENT(OnEnableDisable)

 public:
  eng::Ref<eng::GameObject> TempObj, TempObj2;

  void OnEnable() override { Switch(true); }
  void OnDisable() override { Switch(false); }
  void Visit(eng::FieldVisitor& v) override {
    v.Field("TempObj", TempObj);
    v.Field("TempObj2", TempObj2);
  }

 private:
  void Switch(bool on);
};
