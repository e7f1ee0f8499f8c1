#include "engine/render/Frustum.h"

namespace eng {

Frustum::Frustum(const glm::mat4& m) {
  // Gribb and Hartmann: each plane is the fourth row of the matrix plus or minus another.
  glm::vec4 row[4];
  for (int r = 0; r < 4; ++r) row[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
  planes_ = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
             row[3] - row[1], row[3] + row[2], row[3] - row[2]};
  for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const glm::vec3& c, float radius) const {
  for (const auto& p : planes_)
    if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
  return true;
}

}  // namespace eng
