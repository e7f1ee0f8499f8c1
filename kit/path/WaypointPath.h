#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// An ordered list of points. Points are the listed objects, or, when the list is left
// empty, the path object's children in order.
class WaypointPath : public eng::Component {
  ENG_COMPONENT(WaypointPath)

 public:
  std::vector<eng::Ref<eng::GameObject>> points;

  void Visit(eng::FieldVisitor& v) override { v.Field("points", points); }

  size_t count() const;
  // Null when the index is out of range or the point is gone.
  eng::GameObject* point(size_t index) const;
};
