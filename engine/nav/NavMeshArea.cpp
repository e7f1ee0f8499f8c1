/*
 * Bounds the navigation mesh to a box round the object. Awake checks the values, and OnEnable
 * relies on its verdict in valid_ before handing the area to NavModule. Adding or removing an area
 * marks the mesh for rebuilding, when the module reads the corners.
 */
#include "engine/nav/NavMeshArea.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavModule.h"

namespace eng {

ENG_DEFINE_COMPONENT(NavMeshArea, eng::Component) {}

Vector3 NavMeshArea::WorldMin() const { return transform().position() + center - size * 0.5f; }
Vector3 NavMeshArea::WorldMax() const { return transform().position() + center + size * 0.5f; }

void NavMeshArea::Awake() {
  // Heights are not checked, as only x and z bound the cut.
  const bool finite = std::isfinite(center.x) && std::isfinite(center.z) && std::isfinite(size.x) && std::isfinite(size.z);
  if (!finite || !(size.x > 0) || !(size.z > 0)) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": area size (", size.x, ", ", size.z,
              ") or center is out of range; the mesh is cut over all the geometry");
    valid_ = false;
  }
  if (!(std::isfinite(cellSize) && cellSize >= 0)) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": area cellSize ", cellSize,
              " is out of range; the module's is used");
    cellSize = 0;
  }
}

void NavMeshArea::OnEnable() {
  if (!valid_) return;
  if (auto* nav = Application::Find<NavModule>()) nav->AddArea(this);
}

void NavMeshArea::OnDisable() {
  // An area OnEnable held back is not in the module's list, so RemoveArea returns without marking
  // a rebuild.
  if (auto* nav = Application::Find<NavModule>()) nav->RemoveArea(this);
}

void NavMeshArea::Visit(FieldVisitor& v) {
  v.Field("center", center);
  v.Field("size", size);
  v.Field("cellSize", cellSize);
}

}  // namespace eng
