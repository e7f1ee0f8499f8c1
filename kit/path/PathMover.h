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
  // Stops and goes back to the first point of the path.
  void Stop();
  void ChangeSpeed(float metresPerSecond) { speed = metresPerSecond; }
  size_t nextPoint() const { return next_; }
  bool finished() const { return finished_; }

 private:
  size_t next_ = 0;
  bool finished_ = false;
};
