#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {

// Static geometry the navigation mesh is cut from: a box (its top is floor, its sides and
// bottom block), a flat quad (floor only) or triangles given in code. Sizes are in the
// object's own space; the object's transform places them. Moving a source after the mesh
// was built changes nothing until the mesh is built again.
class NavMeshSource : public Component {
  ENG_COMPONENT(NavMeshSource)

 public:
  enum class Shape { Box, Quad, Triangles };
  Shape shape = Shape::Box;
  Vector3 center{0, 0, 0};
  // Box: full sizes on each axis. Quad: x and z, lying flat at `center`.
  Vector3 size{1, 1, 1};

  // Local triangles, three points each, walkable ones counter-clockwise seen from above;
  // makes the shape Triangles.
  void SetTriangles(std::vector<Vector3> triangles);
  // Appends this source's triangles in world space.
  void AppendWorldTriangles(std::vector<Vector3>& out) const;
  // A box of `size` round `center` placed by `toWorld`, as a Box source gives it: the top is
  // floor, the sides and bottom block.
  static void AppendBox(const Vector3& center, const Vector3& size, const glm::mat4& toWorld,
                        std::vector<Vector3>& out);
  // Local triangles placed by `toWorld`, wound back when it mirrors.
  static void AppendPlaced(const std::vector<Vector3>& local, const glm::mat4& toWorld, std::vector<Vector3>& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Visit(FieldVisitor& v) override;

 private:
  std::vector<Vector3> triangles_;
};

}  // namespace eng
