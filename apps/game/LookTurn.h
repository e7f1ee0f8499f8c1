#pragma once
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

// A turn of the view by a number of degrees, handed to the look axes ("Mouse X", "Mouse Y")
// a frame at a time. The look smoother turns sensitivity × degreesPerUnit degrees in a
// frame for an axis at full deflection, so a turn takes as many frames as that allows and
// the last frame carries the remainder: the view ends where it was asked to, however the
// smoother spreads the frames. Positive yaw turns right, positive pitch looks up.
class LookTurn {
 public:
  static constexpr float kDegreesPerUnit = 3;  // the look smoother's own default
  // Far past any turn a script means (ten full turns); bigger ones are typing mistakes.
  static constexpr float kMaxDegrees = 3600;

  void Add(float yawDegrees, float pitchDegrees);
  bool active() const { return yaw_ != 0 || pitch_ != 0; }
  // This frame's axis values (each -1..1) for a smoother turning `degreesPerUnit` degrees
  // per unit of axis, and what is left after them.
  eng::Vector2 Next(float degreesPerUnit);
  void Clear() { yaw_ = pitch_ = 0; }

  // sensitivity × degreesPerUnit of the look smoother on the camera tagged "MainCamera";
  // kDegreesPerUnit when there is none or its numbers give no positive rate.
  static float MainCameraDegreesPerUnit();
  // The same for the look smoother on `camera`, which may be null.
  static float DegreesPerUnitOf(const eng::GameObject* camera);

 private:
  float yaw_ = 0, pitch_ = 0;
};
