/*
 * Turns a box, a quad or a list of triangles into world-space triangles for the navigation mesh.
 * Each shape is first laid out in local space and then goes through AppendPlaced, which applies
 * the object's matrix and keeps the winding. While enabled, the source is in NavModule's list, and
 * joining or leaving it marks the mesh for rebuilding.
 */
#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavModule.h"

namespace eng {

ENG_DEFINE_COMPONENT(NavMeshSource, eng::Component) {}

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Floor triangles wound so that their normal points up: counter-clockwise seen from above.
void AddFloor(std::vector<Vector3>& out, float x0, float x1, float y, float z0, float z1) {
  // Needs x0 <= x1 and z0 <= z1: the first edge runs along +z and the next along +x, and swapping
  // one pair would turn the floor face down.
  out.insert(out.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x0, y, z0}, {x1, y, z1}, {x1, y, z0}});
}
}  // namespace

void NavMeshSource::SetTriangles(std::vector<Vector3> triangles) {
  shape = Shape::Triangles;
  triangles_ = std::move(triangles);
  if (triangles_.size() % 3) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": ", triangles_.size(),
              " points is not whole triangles; the last ", triangles_.size() % 3, " dropped");
    // Rounds down to whole triangles: 7 points give 7 / 3 * 3 = 6. The warning comes first because
    // it reports the old count.
    triangles_.resize(triangles_.size() / 3 * 3);
  }
}

void NavMeshSource::AppendWorldTriangles(std::vector<Vector3>& out) const {
  const glm::mat4& m = transform().localToWorldMatrix();
  switch (shape) {
    case Shape::Quad: {
      std::vector<Vector3> local;
      // Only x and z of the size matter here; the quad lies at center.y.
      const Vector3 h = size * 0.5f;
      AddFloor(local, center.x - h.x, center.x + h.x, center.y, center.z - h.z, center.z + h.z);
      AppendPlaced(local, m, out);
      break;
    }
    case Shape::Box:
      AppendBox(center, size, m, out);
      break;
    case Shape::Triangles:
      AppendPlaced(triangles_, m, out);
      break;
  }
}

void NavMeshSource::AppendBox(const Vector3& center, const Vector3& size, const glm::mat4& toWorld,
                              std::vector<Vector3>& out) {
  std::vector<Vector3> local;
  const Vector3 h = size * 0.5f;
  const Vector3 lo = center - h, hi = center + h;
  AddFloor(local, lo.x, hi.x, hi.y, lo.z, hi.z);
  // The bottom faces down; the four sides only have to be there to block.
  local.insert(local.end(), {{lo.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                             {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}});
  // Corners 0 to 3 go round the bottom and 4 to 7 round the top in the same order, so c[k + 4]
  // stands right above c[k].
  const Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                        {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  for (int i = 0; i < 4; ++i) {
    // Wraps round to close the ring: i = 3 gives j = 0, the side between corners 3 and 0.
    const int j = (i + 1) % 4;
    local.insert(local.end(), {c[i], c[j], c[j + 4], c[i], c[j + 4], c[i + 4]});
  }
  AppendPlaced(local, toWorld, out);
}

void NavMeshSource::AppendPlaced(const std::vector<Vector3>& local, const glm::mat4& m, std::vector<Vector3>& out) {
  // A mirroring scale turns every triangle over; wind them back so floors still face up.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  // Comparing i + 2 keeps an empty list from wrapping below zero, and skips an incomplete last
  // triangle.
  for (size_t i = 0; i + 2 < local.size(); i += 3) {
    Vector3 a = Vector3(m * glm::vec4(local[i], 1)), b = Vector3(m * glm::vec4(local[i + 1], 1)),
            c = Vector3(m * glm::vec4(local[i + 2], 1));
    // Swapping two corners reverses the winding: a scale of (-1, 1, 1) has determinant -1 and
    // comes through here.
    if (mirrored) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
  }
}

void NavMeshSource::Awake() {
  // Zero sizes pass, so a quad may have no height. NaN needs the Finite test, since it compares
  // false with < 0.
  if (!Finite(center) || !Finite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
    Log::Line(LogLevel::Warning, "nav: ", gameObject().name(), ": source size (", size.x, ", ", size.y, ", ", size.z,
              ") or center is out of range; using a 1 m box at the object");
    center = {0, 0, 0};
    size = {1, 1, 1};
  }
}

void NavMeshSource::OnEnable() {
  if (auto* nav = Application::Find<NavModule>()) nav->AddSource(this);
}

void NavMeshSource::OnDisable() {
  if (auto* nav = Application::Find<NavModule>()) nav->RemoveSource(this);
}

void NavMeshSource::Visit(FieldVisitor& v) {
  v.Field("shape", shape, {"Box", "Quad", "Triangles"});
  v.Field("center", center);
  v.Field("size", size);
  v.Field("triangles", triangles_);
}

}  // namespace eng
