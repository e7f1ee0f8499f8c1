/*
 * Generates the vertices and triangle indices of the unit shapes. Build turns each shape into flat
 * faces, surfaces of revolution and discs, which all append to one mesh through Vertex and
 * Triangle. Triangle reads positions and normals back from that mesh, so a triangle's vertices
 * must be added before it.
 */
#include "engine/render/ShapeMesh.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

namespace {

struct Builder {
  ShapeMesh mesh;

  uint16_t Vertex(glm::vec3 p, glm::vec3 n) {
    // Six floats make a vertex. Indices are 16-bit, which is ample: the largest shape, the fine
    // capsule, has 14 rings of 25 vertices, 350 in all.
    auto index = static_cast<uint16_t>(mesh.vertices.size() / 6);
    mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    return index;
  }
  glm::vec3 Position(uint16_t i) const { return {mesh.vertices[i * 6u], mesh.vertices[i * 6u + 1], mesh.vertices[i * 6u + 2]}; }
  glm::vec3 Normal(uint16_t i) const {
    return {mesh.vertices[i * 6u + 3], mesh.vertices[i * 6u + 4], mesh.vertices[i * 6u + 5]};
  }
  // Winds the triangle to face the way its vertices' normals point, so each shape below
  // only has to say which vertices make a triangle.
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    glm::vec3 facing = glm::cross(Position(b) - Position(a), Position(c) - Position(a));
    if (glm::dot(facing, Normal(a) + Normal(b) + Normal(c)) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // `u` and `v` are half edges and `half` is the distance from the centre. Each face gets four
  // vertices of its own, so neighbouring faces keep separate normals and the edges stay sharp.
  void Face(glm::vec3 n, glm::vec3 u, glm::vec3 v, float half) {
    glm::vec3 o = n * half;
    Quad(Vertex(o - u - v, n), Vertex(o + u - v, n), Vertex(o + u + v, n), Vertex(o - u + v, n));
  }
  // A ring-by-ring surface around the Y axis: `ring(j)` gives a ring's height, radius and
  // the normal's up part for rings 0..rings.
  template <class Ring>
  void Revolve(int rings, int segments, Ring ring) {
    auto first = static_cast<uint16_t>(mesh.vertices.size() / 6);
    for (int j = 0; j <= rings; ++j) {
      auto [y, r, ny] = ring(j);
      // The outward part that makes the normal unit length; the max keeps rounding at a pole from
      // giving the root of a negative number.
      float nr = std::sqrt(std::max(0.0f, 1 - ny * ny));
      // One vertex more than there are segments: the last repeats the first's place, so the quads
      // below reach i + 1 without wrapping round.
      for (int i = 0; i <= segments; ++i) {
        float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec3 out(std::cos(a), 0, std::sin(a));
        Vertex(glm::vec3(out.x * r, y, out.z * r), glm::vec3(out.x * nr, ny, out.z * nr));
      }
    }
    const int stride = segments + 1;
    for (int j = 0; j < rings; ++j)
      for (int i = 0; i < segments; ++i) {
        auto at = [&](int jj, int ii) { return static_cast<uint16_t>(first + jj * stride + ii); };
        // Degenerate triangles at the poles are harmless and keep the loop simple.
        Quad(at(j, i), at(j, i + 1), at(j + 1, i + 1), at(j + 1, i));
      }
  }
  void Disc(float y, float radius, float ny, int segments) {
    uint16_t centre = Vertex({0, y, 0}, {0, ny, 0});
    uint16_t prev = 0;
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
      uint16_t v = Vertex({std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0});
      if (i > 0) Triangle(centre, prev, v);
      prev = v;
    }
  }
};

constexpr int kSegments = 24;
constexpr int kRings = 12;  // even, so that a capsule's two halves meet at a ring

struct RingPoint {
  float y, radius, normalUp;
};

}  // namespace

ShapeMesh ShapeMesh::Build(Shape shape, bool coarse) {
  Builder b;
  const int segments = coarse ? kSegments / 2 : kSegments;
  const int rings = coarse ? kRings / 2 : kRings;
  switch (shape) {
    case Shape::Box:
      for (glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                          glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        // `u` must not be parallel to the normal, or the cross product would be zero and the face
        // would collapse.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0.5f, 0, 0) : glm::vec3(0, 0.5f, 0);
        glm::vec3 v = glm::cross(n, u);
        b.Face(n, u, v, 0.5f);
      }
      break;
    case Shape::Sphere:
      b.Revolve(rings, segments, [rings](int j) {
        float t = math::kPi * (static_cast<float>(j) / static_cast<float>(rings) - 0.5f);
        return RingPoint{0.5f * std::sin(t), 0.5f * std::cos(t), std::sin(t)};
      });
      break;
    case Shape::Capsule:
      // Two half spheres of radius 0.5 one metre apart, joined by the ring between them.
      b.Revolve(rings + 1, segments, [rings](int j) {
        int half = rings / 2;
        // The middle ring is used twice, at both heights. With 12 rings, j = 6 and j = 7 both give
        // k = 6 and t = 0, radius 0.5, at y = -0.5 and y = 0.5; the quads between them are the
        // straight side.
        int k = j <= half ? j : j - 1;
        float t = math::kPi * (static_cast<float>(k) / static_cast<float>(rings) - 0.5f);
        float lift = j <= half ? -0.5f : 0.5f;
        return RingPoint{0.5f * std::sin(t) + lift, 0.5f * std::cos(t), std::sin(t)};
      });
      break;
    case Shape::Cylinder:
      b.Revolve(1, segments, [](int j) { return RingPoint{j == 0 ? -1.0f : 1.0f, 0.5f, 0}; });
      // The caps have their own rims because their normals point up or down, while the side's
      // point outwards.
      b.Disc(1, 0.5f, 1, segments);
      b.Disc(-1, 0.5f, -1, segments);
      break;
    case Shape::Plane:
      b.Face({0, 1, 0}, {5, 0, 0}, {0, 0, 5}, 0);
      break;
  }
  return std::move(b.mesh);
}

// Half diagonals, rounded up so that the corners stay inside: the box has sqrt(0.75) = 0.86603,
// the cylinder sqrt(1 + 0.25) = 1.11803, the plane sqrt(50) = 7.07107. They hold for the unscaled
// shape only.
float ShapeMesh::BoundingRadius(Shape shape) {
  switch (shape) {
    case Shape::Box: return 0.8661f;
    case Shape::Sphere: return 0.5f;
    case Shape::Capsule: return 1.0f;
    case Shape::Cylinder: return 1.1181f;
    case Shape::Plane: return 7.0711f;
  }
  return 1;
}

}  // namespace eng
