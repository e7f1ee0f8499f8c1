#pragma once
#include <array>

#include <glm/glm.hpp>

namespace eng {

// The six planes of a view-projection (OpenGL clip space, -w..w on every axis), pointing
// inwards, for throwing away what the camera cannot see before it costs a draw.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the whole sphere lies outside one plane: a sphere touching the edge
  // is kept.
  bool Intersects(const glm::vec3& center, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace eng
