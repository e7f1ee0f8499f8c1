#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The pivot the weapons hang from: it sways and leads the view a little, and carries the
// dead-zone modes that the crosshair follows.
class WeaponPivot : public eng::Component {
  ENG_COMPONENT(WeaponPivot)

 public:
  bool deadzoneZooming = false, deadzoneLooking = false, swayLeadingMode = false;
  float swayAmount = 0.02f;
  eng::Ref<eng::GameObject> childTransform;  // what sways

  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;
};
