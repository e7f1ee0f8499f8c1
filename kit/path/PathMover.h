#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WaypointPath;

// Moves its object along a waypoint path at a speed (metres per second of scaled time),
// point after point; it can be paused, resumed, stopped and re-speeded.
class PathMover : public eng::Component {
  ENG_COMPONENT(PathMover)

 public:
  eng::Ref<WaypointPath> path;
  float speed = 3;
  bool loop = false;
  bool moving = true;

  void Update() override;
  void Visit(eng::FieldVisitor& v) override;

  void Pause() { moving = false; }
  void Resume() { moving = true; }
  // Stops where it is and forgets the way it had come: resumed, it heads for the first point
  // again. It never jumps there, so a vehicle stopped on the road stays on the road.
  void Stop();
  void ChangeSpeed(float metresPerSecond) { speed = metresPerSecond; }
  size_t nextPoint() const { return next_; }
  bool finished() const { return finished_; }

 private:
  size_t next_ = 0;
  bool finished_ = false;
};
