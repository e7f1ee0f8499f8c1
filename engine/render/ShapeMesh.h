#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/ShapeRenderer.h"

namespace eng {

// The triangles of a unit shape: position and normal per vertex, counter-clockwise seen
// from outside. Made once per shape when the renderer starts.
struct ShapeMesh {
  std::vector<float> vertices;  // x y z nx ny nz
  std::vector<uint16_t> indices;

  // `coarse` halves the segments and rings of the round shapes: a quarter of the triangles,
  // for what is only a few texels or pixels across.
  static ShapeMesh Build(Shape shape, bool coarse = false);
  // The radius of a sphere around the unit shape's centre that holds all of it.
  static float BoundingRadius(Shape shape);
};

}  // namespace eng
