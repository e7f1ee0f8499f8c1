#pragma once
#include "engine/core/Component.h"

namespace eng {

// The part of a scene its navigation mesh is cut for, and how finely. A level's ground often
// runs far past where anyone walks, to the horizon; cutting all of it costs time on every
// first load. Seen from above: the box's x and z, round the object's position plus
// `center`, turning ignored; the height is the geometry's own. With cellSize 0 the mesh keeps
// the module's cell size. One area counts; with several active, the last enabled.
class NavMeshArea : public Component {
  ENG_COMPONENT(NavMeshArea)

 public:
  Vector3 center{0, 0, 0};
  Vector3 size{100, 0, 100};
  float cellSize = 0;

  // The area's corners seen from above, in the world (y left as given).
  Vector3 WorldMin() const;
  Vector3 WorldMax() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Visit(FieldVisitor& v) override;

 private:
  bool valid_ = true;
};

}  // namespace eng
