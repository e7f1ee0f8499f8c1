/*
 * Answers lookups from the explicit list when it has entries and from the child transforms
 * otherwise; count and point switch source together.
 */
#include "kit/path/WaypointPath.h"

ENG_DEFINE_COMPONENT(WaypointPath, eng::Component) {}

size_t WaypointPath::count() const {
  // Listed entries whose object is gone still count.
  return points.empty() ? transform().childCount() : points.size();
}

eng::GameObject* WaypointPath::point(size_t index) const {
  if (points.empty()) {
    eng::Transform* t = transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
  }
  return index < points.size() ? points[index].get() : nullptr;
}
