#include "engine/nav/NavMesh.h"

#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/core/Log.h"
#include "engine/nav/NavMesh_internal.h"

namespace eng {

namespace {

// The cores this process may run on: a process held to two cores (taskset, a container)
// gains nothing from a thread per core of the machine, and its cut waits on their turns.
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPolysPerPath = 256;
constexpr int kQueryNodes = 2048;
// A grid wider than this on a side is a level far past phone size or a stray vertex; the
// build would take seconds and hundreds of megabytes, so it is refused instead.
constexpr int kMaxGridSide = 4096;

// Recast's errors go to our log; its timers and chatter stay off.
// A tile's worker keeps them for the thread that started the build to log.
class BuildContext : public rcContext {
 public:
  explicit BuildContext(std::vector<std::string>* kept = nullptr) : rcContext(true), kept_(kept) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    std::string line = "recast: " + std::string(msg, static_cast<size_t>(len));
    if (kept_)
      kept_->push_back(std::move(line));
    else
      Log::Line(LogLevel::Warning, "nav: ", line);
  }

 private:
  std::vector<std::string>* kept_;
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
  // Tiles much smaller spend their time on the borders they share; much larger ones leave
  // the other threads idle.
  if (out.tileCells < 16 || out.tileCells > 1024) {
    Log::Line(LogLevel::Warning, "nav: mesh setting tileCells = ", out.tileCells, " is out of range; using ", d.tileCells);
    out.tileCells = d.tileCells;
  }
  if (out.buildThreads < 0) {
    Log::Line(LogLevel::Warning, "nav: mesh setting buildThreads = ", out.buildThreads, " is out of range; using one a core");
    out.buildThreads = 0;
  }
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

namespace {

// One tile's packed Detour data, or why it has none.
struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  int polys = 0;
  bool failed = false;
  std::vector<std::string> errors;
  TileResult() = default;
  TileResult(const TileResult&) = delete;
  TileResult& operator=(const TileResult&) = delete;
  ~TileResult() { dtFree(data); }
};

// What every tile of one build shares: the soup, its walkable marks, and where each
// triangle lies seen from above, so a tile rasterizes only the triangles over it.
struct Soup {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<float> boxes;  // min x, min z, max x, max z per triangle
  int nv = 0, nt = 0;
};

// At the edge of the area the mesh ends as if the ground did: cells past it are not floor,
// and erosion then keeps agents a radius inside it.
void LeaveOutsideTheArea(const NavMeshSettings& s, rcCompactHeightfield& chf) {
  for (int z = 0; z < chf.height; ++z) {
    const float wz = chf.bmin[2] + (static_cast<float>(z) + 0.5f) * chf.cs;
    for (int x = 0; x < chf.width; ++x) {
      const float wx = chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs;
      if (wx >= s.areaMin.x && wx <= s.areaMax.x && wz >= s.areaMin.z && wz <= s.areaMax.z) continue;
      const rcCompactCell& c = chf.cells[x + z * chf.width];
      for (unsigned i = c.index, n = c.index + c.count; i < n; ++i) chf.areas[i] = RC_NULL_AREA;
    }
  }
}

// Cuts tile (tx, tz) of the grid, as Recast's tiled samples do: the tile's cells plus a
// border wide enough for the agent's erosion to see the geometry past the seam, so the
// polygons of neighbouring tiles meet edge to edge.
void BuildTile(const Soup& soup, const rcConfig& base, const NavMeshSettings& s, int tx, int tz, int maxPolys,
               TileResult& out) {
  BuildContext ctx(&out.errors);
  rcConfig cfg = base;
  const float tileSide = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileSide - border;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tileSide - border;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileSide + border;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tileSide + border;
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (int t = 0; t < soup.nt; ++t) {
    const float* b = &soup.boxes[static_cast<size_t>(t) * 4];
    if (b[0] > cfg.bmax[0] || b[2] < cfg.bmin[0] || b[1] > cfg.bmax[2] || b[3] < cfg.bmin[2]) continue;
    tris.insert(tris.end(), soup.tris.begin() + 3 * t, soup.tris.begin() + 3 * t + 3);
    areas.push_back(soup.areas[static_cast<size_t>(t)]);
  }
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) return;
  const int nt = static_cast<int>(areas.size());

  auto fail = [&](const char* what) {
    out.failed = true;
    out.errors.push_back(what);
  };
  Intermediates in;
  in.solid = rcAllocHeightfield();
  if (!in.solid || !rcCreateHeightfield(&ctx, *in.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("could not make the height field");
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), soup.nv, tris.data(), areas.data(), nt, *in.solid,
                            cfg.walkableClimb))
    return fail("could not rasterize the walkable geometry");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *in.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *in.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *in.solid);

  in.compact = rcAllocCompactHeightfield();
  in.contours = rcAllocContourSet();
  in.poly = rcAllocPolyMesh();
  in.detail = rcAllocPolyMeshDetail();
  if (!in.compact || !in.contours || !in.poly || !in.detail ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *in.solid, *in.compact))
    return fail("a Recast build step failed");
  rcFreeHeightField(in.solid);
  in.solid = nullptr;
  if (s.HasArea()) LeaveOutsideTheArea(s, *in.compact);
  // Regions by layers, not by watershed: no distance field to build, which is a third of a
  // tile's time, and within a tile the polygons come out as good for walking.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *in.compact) ||
      !rcBuildLayerRegions(&ctx, *in.compact, cfg.borderSize, cfg.minRegionArea) ||
      !rcBuildContours(&ctx, *in.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *in.contours))
    return fail("a Recast build step failed");
  if (in.contours->nconts == 0) return;
  if (!rcBuildPolyMesh(&ctx, *in.contours, cfg.maxVertsPerPoly, *in.poly) ||
      !rcBuildPolyMeshDetail(&ctx, *in.poly, *in.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *in.detail))
    return fail("a Recast build step failed");
  rcPolyMesh& pm = *in.poly;
  if (pm.npolys == 0) return;
  if (pm.nverts >= 0xffff || pm.npolys > maxPolys) return fail("a tile has more polygons than a tile holds");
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
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("could not pack the navigation mesh");
  out.polys = pm.npolys;
}

int Log2Ceil(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<Vector3>& triangles, const NavMeshSettings& asked) {
  const NavMeshSettings s = Clamped(asked);

  // Triangles with a point at infinity or NaN are dropped: one would stretch the grid over
  // the whole float range.
  Soup soup;
  soup.verts.reserve(triangles.size() * 3);
  size_t dropped = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    if (!Finite(triangles[i]) || !Finite(triangles[i + 1]) || !Finite(triangles[i + 2])) {
      ++dropped;
      continue;
    }
    for (size_t k = 0; k < 3; ++k)
      soup.verts.insert(soup.verts.end(), {triangles[i + k].x, triangles[i + k].y, triangles[i + k].z});
  }
  if (dropped) Log::Line(LogLevel::Warning, "nav: dropped ", dropped, " triangles with non-finite points");
  if (triangles.size() % 3)
    Log::Line(LogLevel::Warning, "nav: ", triangles.size() % 3, " points left over after the last triangle");
  soup.nv = static_cast<int>(soup.verts.size() / 3);
  soup.nt = soup.nv / 3;
  if (soup.nt == 0) {
    Log::Warning("nav: no walkable geometry; no navigation mesh");
    return nullptr;
  }
  soup.tris.resize(static_cast<size_t>(soup.nv));
  for (int i = 0; i < soup.nv; ++i) soup.tris[static_cast<size_t>(i)] = i;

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
  cfg.tileSize = s.tileCells;
  // Erosion reaches a radius into the tile from past its edge; three cells more keep the
  // contours at the seam the same on both sides.
  cfg.borderSize = cfg.walkableRadius + 3;
  rcCalcBounds(soup.verts.data(), soup.nv, cfg.bmin, cfg.bmax);
  if (s.HasArea()) {
    cfg.bmin[0] = std::max(cfg.bmin[0], s.areaMin.x);
    cfg.bmin[2] = std::max(cfg.bmin[2], s.areaMin.z);
    cfg.bmax[0] = std::min(cfg.bmax[0], s.areaMax.x);
    cfg.bmax[2] = std::min(cfg.bmax[2], s.areaMax.z);
    if (!(cfg.bmin[0] < cfg.bmax[0] && cfg.bmin[2] < cfg.bmax[2])) {
      Log::Warning("nav: no walkable geometry inside the area the mesh is cut for; no navigation mesh");
      return nullptr;
    }
  }
  // Room above the highest floor for the walker's height.
  cfg.bmax[1] += s.agentHeight;
  const float spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs, spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
  if (!(spanX < kMaxGridSide && spanZ < kMaxGridSide)) {
    Log::Line(LogLevel::Warning, "nav: walkable geometry spans ", spanX, " x ", spanZ, " cells (most ", kMaxGridSide,
              " a side); no navigation mesh");
    return nullptr;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  const int tilesX = (cfg.width + cfg.tileSize - 1) / cfg.tileSize;
  const int tilesZ = (cfg.height + cfg.tileSize - 1) / cfg.tileSize;
  const int tileCount = tilesX * tilesZ;

  BuildContext ctx;
  soup.areas.assign(static_cast<size_t>(soup.nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), soup.nv, soup.tris.data(), soup.nt,
                          soup.areas.data());
  if (std::none_of(soup.areas.begin(), soup.areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
    Log::Line(LogLevel::Warning, "nav: none of ", soup.nt,
              " triangles is walkable (walkable ones face up, counter-clockwise seen from above); no navigation mesh");
    return nullptr;
  }
  soup.boxes.resize(static_cast<size_t>(soup.nt) * 4);
  for (int t = 0; t < soup.nt; ++t) {
    const float* v = &soup.verts[static_cast<size_t>(t) * 9];
    float* b = &soup.boxes[static_cast<size_t>(t) * 4];
    b[0] = std::min({v[0], v[3], v[6]});
    b[1] = std::min({v[2], v[5], v[8]});
    b[2] = std::max({v[0], v[3], v[6]});
    b[3] = std::max({v[2], v[5], v[8]});
  }

  // A polygon's id packs its tile and its index in 22 bits: the more tiles, the fewer
  // polygons each may hold.
  const int tileBits = std::min(Log2Ceil(static_cast<unsigned>(tileCount)), 14);
  const int polyBits = 22 - tileBits;
  dtNavMeshParams meshParams{};
  rcVcopy(meshParams.orig, cfg.bmin);
  meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;

  // Tiles are cut side by side, each thread taking the next tile not yet taken; the mesh is
  // the same whatever the number of threads.
  std::vector<TileResult> results(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < tileCount; i = next++)
      BuildTile(soup, cfg, s, i % tilesX, i / tilesX, meshParams.maxPolys, results[static_cast<size_t>(i)]);
  };
  const int threads = std::clamp(s.buildThreads > 0 ? s.buildThreads : UsableCores(), 1, tileCount);
  std::vector<std::thread> helpers;
  try {
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those already running and this one share the tiles.
  }
  work();
  for (std::thread& t : helpers) t.join();

  // Recast's complaints come from the workers; they are logged here, once each.
  int polygons = 0;
  bool failed = false;
  std::vector<std::string> said;
  for (TileResult& r : results) {
    for (std::string& e : r.errors) {
      if (std::find(said.begin(), said.end(), e) != said.end()) continue;
      Log::Line(LogLevel::Warning, "nav: ", e);
      said.push_back(std::move(e));
    }
    failed = failed || r.failed;
    polygons += r.polys;
  }
  if (failed) {
    Log::Warning("nav: a tile of the navigation mesh could not be cut; no navigation mesh");
    return nullptr;
  }
  if (polygons == 0) {
    Log::Warning("nav: the walkable geometry leaves no room for an agent; no navigation mesh");
    return nullptr;
  }

  auto parts = std::make_unique<NavMeshParts>();
  parts->mesh = dtAllocNavMesh();
  if (!parts->mesh || dtStatusFailed(parts->mesh->init(&meshParams))) {
    Log::Warning("nav: could not make the navigation mesh; no navigation mesh");
    return nullptr;
  }
  for (TileResult& r : results) {
    if (!r.data) continue;
    if (dtStatusFailed(parts->mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      Log::Warning("nav: could not load a tile of the navigation mesh; no navigation mesh");
      return nullptr;
    }
    r.data = nullptr;  // the mesh owns it now
  }
  parts->query = dtAllocNavMeshQuery();
  if (!parts->query || dtStatusFailed(parts->query->init(parts->mesh, kQueryNodes))) {
    Log::Warning("nav: could not make the path query; no navigation mesh");
    return nullptr;
  }
  parts->filter.setIncludeFlags(kWalkFlag);
  parts->filter.setExcludeFlags(0);
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(parts), s, polygons));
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
