#include "engine/nav/NavMesh.h"

#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh_internal.h"

namespace eng {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPolysPerPath = 256;
constexpr int kQueryNodes = 2048;
// A grid wider than this on a side is a level far past phone size or a stray vertex; the
// build would take seconds and hundreds of megabytes, so it is refused instead.
constexpr int kMaxGridSide = 4096;

// Recast's errors go to our log; its timers and chatter stay off.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Log::Line(LogLevel::Warning, "nav: recast: ", std::string(msg, static_cast<size_t>(len)));
  }
};

// Frees Recast's build intermediates on every way out of Build.
struct Intermediates {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* poly = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~Intermediates() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
    rcFreePolyMeshDetail(detail);
  }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Non-positive or non-finite settings would make Recast divide by zero or allocate without
// bound; each is put back to its default with a line.
NavMeshSettings Clamped(const NavMeshSettings& in) {
  NavMeshSettings out = in;
  const NavMeshSettings d;
  auto fix = [](const char* name, float& v, float fallback, float least) {
    if (std::isfinite(v) && v >= least) return;
    Log::Line(LogLevel::Warning, "nav: mesh setting ", name, " = ", v, " is out of range; using ", fallback);
    v = fallback;
  };
  fix("cellSize", out.cellSize, d.cellSize, 0.01f);
  fix("cellHeight", out.cellHeight, d.cellHeight, 0.01f);
  fix("agentHeight", out.agentHeight, d.agentHeight, 0.01f);
  fix("agentRadius", out.agentRadius, d.agentRadius, 0);
  fix("agentMaxClimb", out.agentMaxClimb, d.agentMaxClimb, 0);
  fix("agentMaxSlope", out.agentMaxSlope, d.agentMaxSlope, 0);
  out.agentMaxSlope = std::min(out.agentMaxSlope, 89.0f);
  fix("regionMinSize", out.regionMinSize, d.regionMinSize, 0);
  fix("regionMergeSize", out.regionMergeSize, d.regionMergeSize, 0);
  fix("edgeMaxLength", out.edgeMaxLength, d.edgeMaxLength, 0);
  fix("edgeMaxError", out.edgeMaxError, d.edgeMaxError, 0.1f);
  fix("detailSampleDistance", out.detailSampleDistance, d.detailSampleDistance, 0);
  fix("detailSampleMaxError", out.detailSampleMaxError, d.detailSampleMaxError, 0);
  fix("snapExtents.x", out.snapExtents.x, d.snapExtents.x, 0.01f);
  fix("snapExtents.y", out.snapExtents.y, d.snapExtents.y, 0.01f);
  fix("snapExtents.z", out.snapExtents.z, d.snapExtents.z, 0.01f);
  return out;
}

}  // namespace

float NavPath::Length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
  return sum;
}

NavMesh::NavMesh(std::unique_ptr<NavMeshParts> parts, const NavMeshSettings& settings, int polygons)
    : parts_(std::move(parts)), settings_(settings), polygons_(polygons) {}

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<Vector3>& soup, const NavMeshSettings& asked) {
  const NavMeshSettings s = Clamped(asked);

  // Triangles with a point at infinity or NaN are dropped: one would stretch the grid over
  // the whole float range.
  std::vector<float> verts;
  verts.reserve(soup.size() * 3);
  size_t dropped = 0;
  for (size_t i = 0; i + 2 < soup.size(); i += 3) {
    if (!Finite(soup[i]) || !Finite(soup[i + 1]) || !Finite(soup[i + 2])) {
      ++dropped;
      continue;
    }
    for (size_t k = 0; k < 3; ++k) verts.insert(verts.end(), {soup[i + k].x, soup[i + k].y, soup[i + k].z});
  }
  if (dropped) Log::Line(LogLevel::Warning, "nav: dropped ", dropped, " triangles with non-finite points");
  if (soup.size() % 3) Log::Line(LogLevel::Warning, "nav: ", soup.size() % 3, " points left over after the last triangle");
  const int nv = static_cast<int>(verts.size() / 3);
  const int nt = nv / 3;
  if (nt == 0) {
    Log::Warning("nav: no walkable geometry; no navigation mesh");
    return nullptr;
  }
  std::vector<int> tris(static_cast<size_t>(nv));
  for (int i = 0; i < nv; ++i) tris[static_cast<size_t>(i)] = i;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  // Room above the highest floor for the walker's height.
  cfg.bmax[1] += s.agentHeight;
  const float spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs, spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
  if (!(spanX < kMaxGridSide && spanZ < kMaxGridSide)) {
    Log::Line(LogLevel::Warning, "nav: walkable geometry spans ", spanX, " x ", spanZ, " cells (most ", kMaxGridSide,
              " a side); no navigation mesh");
    return nullptr;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  Intermediates in;
  in.solid = rcAllocHeightfield();
  if (!in.solid || !rcCreateHeightfield(&ctx, *in.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Log::Warning("nav: could not make the height field; no navigation mesh");
    return nullptr;
  }
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
    Log::Line(LogLevel::Warning, "nav: none of ", nt,
              " triangles is walkable (walkable ones face up, counter-clockwise seen from above); no navigation mesh");
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *in.solid, cfg.walkableClimb)) {
    Log::Warning("nav: could not rasterize the walkable geometry; no navigation mesh");
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *in.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *in.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *in.solid);

  in.compact = rcAllocCompactHeightfield();
  in.contours = rcAllocContourSet();
  in.poly = rcAllocPolyMesh();
  in.detail = rcAllocPolyMeshDetail();
  if (!in.compact || !in.contours || !in.poly || !in.detail ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *in.solid, *in.compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *in.compact) || !rcBuildDistanceField(&ctx, *in.compact) ||
      !rcBuildRegions(&ctx, *in.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *in.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *in.contours) ||
      !rcBuildPolyMesh(&ctx, *in.contours, cfg.maxVertsPerPoly, *in.poly) ||
      !rcBuildPolyMeshDetail(&ctx, *in.poly, *in.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *in.detail)) {
    Log::Warning("nav: a Recast build step failed; no navigation mesh");
    return nullptr;
  }
  rcPolyMesh& pm = *in.poly;
  if (pm.npolys == 0) {
    Log::Warning("nav: the walkable geometry leaves no room for an agent; no navigation mesh");
    return nullptr;
  }
  if (pm.nverts >= 0xffff) {
    Log::Line(LogLevel::Warning, "nav: ", pm.nverts, " mesh vertices is more than one mesh holds; no navigation mesh");
    return nullptr;
  }
  for (int i = 0; i < pm.npolys; ++i) {
    if (pm.areas[i] == RC_WALKABLE_AREA) pm.flags[i] = kWalkFlag;
  }

  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = in.detail->meshes;
  params.detailVerts = in.detail->verts;
  params.detailVertsCount = in.detail->nverts;
  params.detailTris = in.detail->tris;
  params.detailTriCount = in.detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Log::Warning("nav: could not pack the navigation mesh; no navigation mesh");
    return nullptr;
  }
  auto parts = std::make_unique<NavMeshParts>();
  parts->mesh = dtAllocNavMesh();
  // A mesh that failed to take the data does not own it.
  if (!parts->mesh || dtStatusFailed(parts->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Log::Warning("nav: could not load the navigation mesh; no navigation mesh");
    return nullptr;
  }
  parts->query = dtAllocNavMeshQuery();
  if (!parts->query || dtStatusFailed(parts->query->init(parts->mesh, kQueryNodes))) {
    Log::Warning("nav: could not make the path query; no navigation mesh");
    return nullptr;
  }
  parts->filter.setIncludeFlags(kWalkFlag);
  parts->filter.setExcludeFlags(0);
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(parts), s, pm.npolys));
}

bool NavMesh::Snap(const Vector3& p, Vector3& onMesh) const {
  if (!Finite(p)) return false;
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(parts_->query->findNearestPoly(Raw(p), Raw(settings_.snapExtents), &parts_->filter, &ref, nearest)) ||
      ref == 0)
    return false;
  onMesh = FromRaw(nearest);
  return true;
}

NavPath NavMesh::FindPath(const Vector3& from, const Vector3& to) const {
  NavPath path;
  if (!Finite(from) || !Finite(to)) return path;
  dtNavMeshQuery& q = *parts_->query;
  const float* ext = Raw(settings_.snapExtents);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(q.findNearestPoly(Raw(from), ext, &parts_->filter, &startRef, start)) || !startRef) return path;
  if (dtStatusFailed(q.findNearestPoly(Raw(to), ext, &parts_->filter, &endRef, end)) || !endRef) return path;
  dtPolyRef polys[kMaxPolysPerPath];
  int count = 0;
  const dtStatus st = q.findPath(startRef, endRef, start, end, &parts_->filter, polys, &count, kMaxPolysPerPath);
  if (dtStatusFailed(st) || count == 0) return path;
  // A path ending on another polygon than the goal's stops as near as it could get.
  float last[3];
  rcVcopy(last, end);
  const bool partial = polys[count - 1] != endRef;
  if (partial) q.closestPointOnPoly(polys[count - 1], end, last, nullptr);
  float corners[kMaxPolysPerPath * 3];
  int ncorners = 0;
  if (dtStatusFailed(q.findStraightPath(start, last, polys, count, corners, nullptr, nullptr, &ncorners, kMaxPolysPerPath)))
    return path;
  path.status = partial || dtStatusDetail(st, DT_PARTIAL_RESULT) ? NavPath::Status::Partial : NavPath::Status::Complete;
  path.corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromRaw(corners + 3 * i));
  return path;
}

}  // namespace eng
