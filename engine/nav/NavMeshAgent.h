#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace eng {

class NavModule;

// Walks its object over the navigation mesh to a destination, steering round other agents
// through the crowd, and moves the object's transform itself. In a scene without a mesh it
// walks in a straight line. Moves happen in the fixed step.
class NavMeshAgent : public Component {
  ENG_COMPONENT(NavMeshAgent)

 public:
  // Fields scenes fill in; out-of-range values are clamped with a line at Awake and when set.
  float speed = 3.5f;          // metres a second
  float acceleration = 8;      // metres a second squared
  float angularSpeed = 120;    // degrees a second the object turns toward its way; 0: never turns
  float stoppingDistance = 0;  // arrives this far short of the destination
  float radius = 0.5f;
  float height = 2;

  // False when the destination is off the mesh beyond the snap box (the agent then keeps
  // no path); otherwise the agent heads for the nearest point of the mesh to it.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  void SetSpeed(float v);
  void SetAcceleration(float v);
  void SetStoppingDistance(float v);
  void SetAngularSpeed(float v);

  // Stop keeps the destination and path; Resume walks on.
  void Stop() { SetStopped(true); }
  void Resume() { SetStopped(false); }
  void SetStopped(bool stopped);
  bool isStopped() const { return stopped_; }

  bool hasPath() const { return hasPath_; }
  bool pathPartial() const { return partial_; }
  // Along the path still to walk; infinity while there is no path.
  float remainingDistance() const;
  // True once within the stopping distance of the destination, until the next destination.
  bool arrived() const { return arrived_; }
  Vector3 velocity() const { return velocity_; }
  // Puts the agent somewhere else at once, dropping its path.
  void Warp(const Vector3& position);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Visit(FieldVisitor& v) override;

 private:
  friend class NavModule;
  void ClampFields();

  Vector3 destination_{0, 0, 0};
  Vector3 velocity_{0, 0, 0};
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool hasPath_ = false;
  bool partial_ = false;
  bool arrived_ = false;
  float remaining_ = 0;
  float closest_ = 0;  // the least remaining distance of this walk
  float stalled_ = 0;  // seconds since it last got closer
  // The module's bookkeeping: the crowd slot, whether the crowd's copy of the settings or
  // the target is stale, and the transform count the agent last wrote.
  int crowdIndex_ = -1;
  bool paramsDirty_ = true;
  bool targetDirty_ = false;
  bool warned_ = false;
  uint64_t writtenChange_ = UINT64_MAX;
  uint32_t listIndex_ = UINT32_MAX;
};

}  // namespace eng
