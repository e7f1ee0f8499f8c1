#pragma once
// Recast/Detour stay inside engine/nav: only its .cpp files include this header.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng {

struct NavMeshParts {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  ~NavMeshParts() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

inline const float* Raw(const Vector3& v) { return &v.x; }
inline Vector3 FromRaw(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace eng

namespace eng {

// The polygon nearest `p` within the mesh's snap box and the point on it; false when none.
inline bool SnapToPoly(const NavMeshParts& parts, const Vector3& p, const Vector3& extents, dtPolyRef& ref,
                       Vector3& onMesh) {
  float nearest[3];
  ref = 0;
  if (dtStatusFailed(parts.query->findNearestPoly(Raw(p), Raw(extents), &parts.filter, &ref, nearest)) || ref == 0)
    return false;
  onMesh = FromRaw(nearest);
  return true;
}

}  // namespace eng
