#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The pivot the weapons hang from: it sways and leads the view a little, and carries the
// dead-zone modes that the crosshair follows.
class WeaponPivot : public eng::Component {
  ENG_COMPONENT(WeaponPivot)

 public:
  bool deadzoneZooming = false, deadzoneLooking = false, swayLeadingMode = false;
  float swayAmount = 0.02f;  // degrees of sway per degree a second of turning
  float maxSway = 4;         // degrees
  float swayReturn = 8;      // how quickly the sway settles (per second)
  eng::Ref<eng::GameObject> childTransform;  // what sways

  void Start() override;
  void LateUpdate() override;
  void Visit(eng::FieldVisitor& v) override;

  // The sway now, degrees: x pitch, y yaw.
  eng::Vector2 sway() const { return sway_; }

 private:
  bool inert_ = false, primed_ = false;
  float lastYaw_ = 0, lastPitch_ = 0;
  eng::Vector2 sway_{0, 0};
};
