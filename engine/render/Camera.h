#pragma once
#include "engine/core/Component.h"

namespace eng {

// Where the scene is seen from: the object's pose, looking along its forward (+Z). The sky
// is a gradient from the horizon colour up to the top colour; fog fades distant shapes into
// the horizon colour.
class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  static constexpr float kDefaultFieldOfView = 60, kDefaultNearClip = 0.3f, kDefaultFarClip = 1000,
                         kDefaultFogDensity = 0.008f;
  float fieldOfView = kDefaultFieldOfView;  // vertical, degrees
  float nearClipPlane = kDefaultNearClip;
  float farClipPlane = kDefaultFarClip;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // the sky's top
  Color horizonColor{0.72f, 0.78f, 0.84f, 1};
  float fogDensity = kDefaultFogDensity;  // exponential-squared fog per metre; 0 turns it off
  // Of the cameras that are on, the one with the highest depth is seen through, so a screen
  // can show its own stage (a shop's turning weapon) over a scene's camera; ties go to the
  // first found.
  float depth = 0;

  void Visit(FieldVisitor& v) override;
  // Numbers a scene file got wrong are said once, here, and replaced by the defaults.
  void Awake() override;
};

}  // namespace eng
