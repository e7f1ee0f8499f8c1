#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/Ease.h"

namespace eng {

class GameObject;

enum class LoopType { None, Loop, PingPong };

// One tween in the module's pool: what it changes, how far it has got, and what happens
// at the end. Handles name a record by its slot id.
struct TweenRecord {
  enum class Kind : uint8_t {
    Move, MoveLocal, MoveAnchored, Scale, Rotate, RotateAround, PunchScale,
    Value, Value3, ValueColor, AlphaGroup, AlphaGraphic, Wait,
  };

  SlotId id;
  bool live = false;  // false from its end until the pass lets go of it
  bool started = false;   // the start value has been taken (at the end of the delay)
  bool hasFrom = false;   // the start value was given instead
  bool ignoreTimeScale = false;
  Kind kind = Kind::Wait;
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::None;
  int passes = 1;         // runs of `duration`; -1 forever
  int64_t bornFrame = 0;  // a tween first moves in the frame after it was made
  float duration = 0;
  float delay = 0;
  double elapsed = 0;  // seconds counted so far, the delay included
  // What every frame reads comes first, so a frame touches as few cache lines as it can.
  HandleId object;     // the object acted on or owning the tween; none for a free value tween
  HandleId component;  // the component written to, when it is not the object's transform
  Vector4 from{0}, to{0};  // positions, scales and Euler angles in xyz; colours in xyzw; floats in x
  Vector3 axis{0, 0, 1};
  Quaternion startRotation{1, 0, 0, 0};

  std::function<void(float)> onFloat;
  std::function<void(Vector3)> onVector;
  std::function<void(Color)> onColor;
  std::function<void()> onComplete;
  Ref<GameObject> messageTarget;
  std::string message;
  MethodArg messageArg;
  Ref<GameObject> messageObjectArg;  // an object argument, held weakly until it is sent

  bool hasIntId = false;
  int intId = 0;
  std::string stringId;
};

}  // namespace eng
